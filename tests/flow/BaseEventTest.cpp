/*
 * Checks the registration and delivery rules that event channels and listeners share, using a
 * small channel that carries an int. Make() puts a listener in the scene, enabling it registers it
 * with its Event, and Raise() walks the registered listeners from last to first while each one
 * appends to `heard`. Most of the difficulty lies in listeners that change the channel or raise
 * again during a pass, which the tests provoke through OnHeard. The exact order in `heard` shows
 * whether anyone was skipped or called twice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/BaseEvent.h"
#include "flow/BaseListener.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using Strings = std::vector<std::string>;

// Declared ahead because the channel and the listener name each other as template arguments.
class NumberListener;

// A small concrete channel: one notification carrying an int.
class NumberEvent : public BaseEvent<NumberListener> {
public:
    void Raise(int value);
};

class NumberListener : public BaseListener<NumberEvent, NumberListener> {
public:
    std::string Label;
    // Has to be set before the first notification, as OnNumberEvent() writes through it
    // unconditionally.
    Strings* Heard = nullptr;
    // Optional reaction that runs after the value is recorded, so a listener that disables itself
    // here still shows up as having heard it.
    std::function<void(NumberListener&, int)> OnHeard;
    void OnNumberEvent(int value) {
        Heard->push_back(Label + ":" + std::to_string(value));
        if (OnHeard) OnHeard(*this, value);
    }
};

// Defined down here because the lambda calls a member of NumberListener, which must be a complete
// type by then.
void NumberEvent::Raise(int value) {
    Notify([value](NumberListener& l) { l.OnNumberEvent(value); });
}

class BaseEventTest : public ::testing::Test {
protected:
    engine::TestRuntime rt;
    NumberEvent& channel = rt.Assets().GetOrCreate<NumberEvent>("Numbers");
    Strings heard;

    NumberListener& Make(const char* label, bool enabled = true) {
        auto& o = rt.Scenes().ActiveScene()->CreateObject(label);
        // The object stays inactive while the fields are filled in, since registration happens on
        // enable and needs Event. With `enabled` false the component stays off after activation
        // and remains unregistered.
        o.SetActive(false);
        auto& l = o.AddComponent<NumberListener>();
        l.Label = label;
        l.Heard = &heard;
        l.Event = &channel;
        l.SetEnabled(enabled);
        o.SetActive(true);
        return l;
    }
};

TEST_F(BaseEventTest, NotifiesLastRegisteredFirst) {
    Make("A");
    Make("B");
    Make("C");
    channel.Raise(1);
    EXPECT_EQ(heard, (Strings{"C:1", "B:1", "A:1"}));
}

TEST_F(BaseEventTest, RaiseWithNoListenerDoesNothing) {
    channel.Raise(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BaseEventTest, RegistrationFollowsEnableAndIgnoresDuplicatesAndStrangers) {
    NumberListener& a = Make("A");
    channel.AddListener(&a); // already there
    EXPECT_EQ(channel.ListenerCount(), 1);
    NumberListener& b = Make("B", false);
    EXPECT_EQ(channel.ListenerCount(), 1);
    channel.RemoveListener(&b); // never registered
    EXPECT_EQ(channel.ListenerCount(), 1);
    b.SetEnabled(true);
    a.Object().SetActive(false);
    EXPECT_EQ(channel.Observers(), (std::vector<NumberListener*>{&b}));
    b.Object().Destroy();
    b.Object().Destroy(); // asked twice, goes once
    channel.Raise(1);
    EXPECT_TRUE(heard.empty()); // going: it hears nothing more
    // Once a frame has run, the channel must hold no pointer to the destroyed listener.
    rt.Frame();
    EXPECT_EQ(channel.ListenerCount(), 0);
}

TEST_F(BaseEventTest, ListenerDisablingItselfDoesNotDisturbTheOthers) {
    Make("A");
    Make("B");
    // C removes itself from the list while the pass stands on it. B and A must still be called
    // exactly once, and C is missing from the second raise.
    Make("C").OnHeard = [](NumberListener& self, int) { self.SetEnabled(false); };
    Make("D");
    channel.Raise(1);
    EXPECT_EQ(heard, (Strings{"D:1", "C:1", "B:1", "A:1"}));
    heard.clear();
    channel.Raise(2);
    EXPECT_EQ(heard, (Strings{"D:2", "B:2", "A:2"}));
}

TEST_F(BaseEventTest, ListenerRegisteredDuringNotificationWaitsForTheNextRaise) {
    NumberListener& late = Make("Late", false);
    // Late joins while the pass is running and must not hear the value being delivered. In the
    // next raise it comes first, as the latest to register.
    Make("A").OnHeard = [&late](NumberListener&, int) { late.SetEnabled(true); };
    channel.Raise(1);
    EXPECT_EQ(heard, (Strings{"A:1"}));
    heard.clear();
    channel.Raise(2);
    EXPECT_EQ(heard, (Strings{"Late:2", "A:2"}));
}

TEST_F(BaseEventTest, DisablingAnEarlierListenerSkipsItAndNotifiesNobodyTwice) {
    // Walking the list by position alone would hear C twice and miss B here.
    NumberListener& a = Make("A");
    Make("B");
    // C sits at position 2. Removing A moves B from 1 to 0 and C from 2 to 1, so the pass cannot
    // simply go on to position 1.
    Make("C").OnHeard = [&a](NumberListener&, int) { a.SetEnabled(false); };
    channel.Raise(1);
    EXPECT_EQ(heard, (Strings{"C:1", "B:1"}));
}

TEST_F(BaseEventTest, ListenerEmptyingTheChannelEndsThePass) {
    NumberListener& a = Make("A");
    NumberListener& b = Make("B");
    // All three leave during the first call, so the pass has to stop without touching a listener
    // that is gone.
    Make("C").OnHeard = [&](NumberListener& self, int) {
        a.SetEnabled(false);
        b.SetEnabled(false);
        self.SetEnabled(false);
    };
    channel.Raise(1);
    EXPECT_EQ(heard, (Strings{"C:1"}));
    EXPECT_EQ(channel.ListenerCount(), 0);
}

TEST_F(BaseEventTest, ListenerMayRaiseAgainFromItsHandler) {
    Make("A");
    Make("B").OnHeard = [this](NumberListener&, int v) {
        // The test on `v` keeps this from recursing without end. The inner pass for 2 reaches C, B
        // and A in full before the outer one goes on to A with 1.
        if (v == 1) channel.Raise(2);
    };
    Make("C");
    channel.Raise(1);
    EXPECT_EQ(heard, (Strings{"C:1", "B:1", "C:2", "B:2", "A:2", "A:1"}));
}

TEST_F(BaseEventTest, ListenerLeavesTheChannelItJoinedWhenItsEventChanges) {
    NumberEvent other;
    NumberListener& a = Make("A");
    // The listener is still registered with `channel` at this point. Disabling must use the
    // channel it joined, not the current Event, or a stale entry would stay behind.
    a.Event = &other;
    a.SetEnabled(false);
    EXPECT_EQ(channel.ListenerCount(), 0);
    a.SetEnabled(true);
    EXPECT_EQ(other.ListenerCount(), 1);
    // Takes the listener off `other` before that local channel is destroyed, because the listener
    // itself lives on in the runtime.
    a.SetEnabled(false);
}

TEST_F(BaseEventTest, ListenerWithoutChannelWarns) {
    // The object is active, so the component is enabled while being added, with no Event set yet.
    auto& l = rt.Scenes().ActiveScene()->CreateObject("lost").AddComponent<NumberListener>();
    EXPECT_EQ(l.RegisteredWith(), nullptr);
    EXPECT_TRUE(rt.Logs().Contains(engine::LogLevel::Warning, "has no event channel"));
}

// A listener that needs its enable and disable moments gets them without being able to skip the
// registration (OnEnable and OnDisable are final in the base).
TEST_F(BaseEventTest, SubclassHooksRunAroundTheRegistration) {
    struct Counting : NumberListener {
        Strings* Log = nullptr;
        NumberEvent* Channel = nullptr;
        void OnListenerEnable() override { Log->push_back("enabled, registered " + std::to_string(Channel->ListenerCount())); }
        void OnListenerDisable() override { Log->push_back("disabling, registered " + std::to_string(Channel->ListenerCount())); }
    };
    Strings log;
    auto& o = rt.Scenes().ActiveScene()->CreateObject("counting");
    // The callback fills in the fields before the component is enabled, so the enable hook already
    // finds Channel and Log.
    Counting& c = o.AddComponent<Counting>([&](Counting& l) {
        l.Event = &channel;
        l.Label = "C";
        l.Heard = &heard;
        l.Log = &log;
        l.Channel = &channel;
    });
    channel.Raise(4);
    o.SetActive(false);
    EXPECT_EQ(heard, (Strings{"C:4"}));
    // Both hooks see a count of 1: the enable hook runs after the listener has joined, and the
    // disable hook before it leaves.
    EXPECT_EQ(log, (Strings{"enabled, registered 1", "disabling, registered 1"}));
    EXPECT_EQ(channel.ListenerCount(), 0);
    EXPECT_EQ(c.RegisteredWith(), nullptr);
}

} // namespace
} // namespace holdem

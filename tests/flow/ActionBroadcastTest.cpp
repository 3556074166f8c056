/*
 * Checks that a broadcast channel passes each kind of message to the matching slot of its
 * registered listeners. Make() creates a listener whose slots write to `heard`, and the Raise_
 * calls on the channel then fill that list in the order of delivery. A listener is on the channel
 * just while it is enabled, and the latest registration hears first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/ActionBroadcastEvent.h"
#include "flow/ActionBroadcastListener.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using Strings = std::vector<std::string>;

class ActionBroadcastTest : public ::testing::Test {
protected:
    engine::TestRuntime rt;
    // Has to be declared after `rt`, since members are initialised in declaration order and the
    // channel comes from the runtime's assets.
    ActionBroadcastEvent& channel = rt.Assets().GetOrCreate<ActionBroadcastEvent>("ActionBroadcast");
    Strings heard;

    // A listener whose four slots are bound the way a scene binds them, each writing what it heard.
    ActionBroadcastListener& Make(const std::string& label, bool bindSlots = true) {
        // Holds back the enable hooks until this function returns, so the listener has its channel
        // and slots by the time it registers.
        engine::Runtime::BuildScope build(rt);
        auto& object = rt.Scenes().ActiveScene()->CreateObject(label);
        auto& listener = object.AddComponent<ActionBroadcastListener>();
        listener.Event = &channel;
        if (bindSlots) {
            // The label is captured by copy because the slot outlives this call.
            listener.GameActionObserver.Bind(nullptr, [this, label](GameAction a) {
                heard.push_back(label + " action " + ToString(a));
            });
            listener.MusicVolumeObserver.Bind(nullptr, [this, label](float v) {
                heard.push_back(label + " music " + std::to_string(v));
            });
            listener.SfxVolumeObserver.Bind(nullptr, [this, label](float v) {
                heard.push_back(label + " sfx " + std::to_string(v));
            });
            listener.RemoteConfigObserver.Bind(nullptr, [this, label] { heard.push_back(label + " remote"); });
        }
        return listener;
    }
};

TEST_F(ActionBroadcastTest, EachRaiseReachesItsOwnSlotLastRegisteredFirst) {
    Make("A");
    Make("B");
    channel.Raise_Action(GameAction::Click_Deal);
    channel.Raise_SetMusicVolume(0.5f);
    channel.Raise_SetSfxVolume(0.25f);
    channel.Raise_RemoteConfigUpdated();
    // std::to_string prints a float with six decimals, hence 0.500000.
    EXPECT_EQ(heard, (Strings{"B action Click_Deal", "A action Click_Deal", "B music 0.500000", "A music 0.500000",
                              "B sfx 0.250000", "A sfx 0.250000", "B remote", "A remote"}));
}

TEST_F(ActionBroadcastTest, NoListenersOrUnboundSlotsMeanNothingHappens) {
    channel.Raise_Action(GameAction::Show_Main); // nobody registered
    ActionBroadcastListener& bare = Make("Bare", /*bindSlots=*/false);
    // The bare listener really is registered, so the silence below comes from its unbound slots
    // and not from an empty channel.
    ASSERT_EQ(channel.ListenerCount(), 1);
    channel.Raise_Action(GameAction::Show_Main);
    channel.Raise_RemoteConfigUpdated();
    EXPECT_TRUE(heard.empty());

    // A disabled listener is off the channel.
    Make("A");
    bare.Object().SetActive(false);
    channel.Raise_Action(GameAction::Click_Menu);
    EXPECT_EQ(heard, (Strings{"A action Click_Menu"}));
    EXPECT_EQ(channel.ListenerCount(), 1);
}

} // namespace
} // namespace holdem

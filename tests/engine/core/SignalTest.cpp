/*
 * Checks how a Signal stores and calls its two kinds of handler: those bound to a component, which
 * stop when its object is destroyed, and plain listeners, which are removed by token. Handlers
 * made by the fixture append "name:value" to one shared list, so a comparison of that list shows
 * both who ran and in which order. The later tests change the signal or destroy objects before or
 * during an invoke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "tests/support/TestRuntime.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

struct Owner : Component {};

class SignalTest : public ::testing::Test {
protected:
    TestRuntime rt;
    Strings calls;
    Signal<int> signal;
    Owner& MakeOwner(const char* name) { return rt.Scenes().ActiveScene()->CreateObject(name).AddComponent<Owner>(); }
    auto Rec(std::string name) {
        // The name is copied into the handler, which outlives this call; the list is reached
        // through the fixture.
        return [this, name](int v) { calls.push_back(name + ":" + std::to_string(v)); };
    }
};

TEST_F(SignalTest, BoundHandlersRunFirstInOrderThenListeners) {
    Owner& a = MakeOwner("a");
    signal.AddListener(Rec("L1"));
    signal.Bind(&a, Rec("B1"));
    signal.AddListener(Rec("L2"));
    signal.Bind(&a, Rec("B2"));
    signal.Invoke(7);
    // Adding order counts only within a kind: L1 was added first of all, yet it runs after B1 and
    // B2.
    EXPECT_EQ(calls, (Strings{"B1:7", "B2:7", "L1:7", "L2:7"}));
    EXPECT_EQ(signal.BoundCount(), 2);
    EXPECT_EQ(signal.ListenerCount(), 2);
}

TEST_F(SignalTest, RemoveByTokenRemovesOnlyThatListener) {
    auto t1 = signal.AddListener(Rec("L1"));
    signal.AddListener(Rec("L2"));
    signal.RemoveListener(t1);
    signal.RemoveListener(t1);             // twice: nothing
    signal.RemoveListener(ListenerToken{}); // never issued: nothing
    signal.Invoke(1);
    EXPECT_EQ(calls, (Strings{"L2:1"}));
}

TEST_F(SignalTest, CopyKeepsItsOwnHandlers) {
    auto token = signal.AddListener(Rec("L"));
    Signal<int> copy = signal;
    // The copy accepts the token issued by the original and loses its listener, while the original
    // keeps its own. Invoking the copy with 2 therefore records nothing.
    copy.RemoveListener(token);
    signal.Invoke(1);
    copy.Invoke(2);
    EXPECT_EQ(calls, (Strings{"L:1"}));
}

TEST_F(SignalTest, ChangesDuringInvokeApplyToTheNextInvoke) {
    ListenerToken second;
    signal.AddListener([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        // The removal already counts in the running invoke, so "second:1" is missing. The addition
        // waits: "added" is first heard with the value 2.
        signal.RemoveListener(second);
        signal.AddListener(Rec("added"));
    });
    second = signal.AddListener(Rec("second"));
    signal.Invoke(1);
    signal.Invoke(2);
    // The second invoke adds one more "added" listener, which would only be heard in a third.
    EXPECT_EQ(calls, (Strings{"first:1", "first:2", "added:2"}));
}

TEST_F(SignalTest, HandlerOfDestroyedComponentIsSkippedAndNotCounted) {
    Owner& a = MakeOwner("a");
    Owner& b = MakeOwner("b");
    signal.Bind(&a, Rec("A"));
    signal.Bind(&b, Rec("B"));
    b.Object().Destroy();
    signal.Invoke(3);
    EXPECT_EQ(calls, (Strings{"A:3"}));
    // The count leaves out a handler whose owner is destroyed, even though nobody unbound it.
    EXPECT_EQ(signal.BoundCount(), 1);
}

TEST_F(SignalTest, ObjectDestroyedByAHandlerGoesWhenTheInvokeIsOver) {
    // A button whose click handler destroys the button, clicked from outside
    // any frame as tests do. The handlers see everything alive (the bound one
    // is skipped as its owner is going); the button's own code after the
    // invoke runs on a live button, which goes when the next frame begins.
    struct Button : Component {
        Signal<> OnClick;
        int* Clicks = nullptr;
        void Click() {
            // The scope lasts until Click returns, so the button is still there for the increment
            // after the invoke.
            Runtime::DispatchScope scope(GetRuntime());
            OnClick.Invoke();
            ++*Clicks;
        }
    };
    auto& scene = *rt.Scenes().ActiveScene();
    auto& button = scene.CreateObject("button").AddComponent<Button>();
    int clicks = 0;
    button.Clicks = &clicks;
    Owner& view = scene.CreateObject("view").AddComponent<Owner>();
    int boundCalls = 0;
    button.OnClick.Bind(&view, [&] { ++boundCalls; });
    button.OnClick.AddListener([&] {
        button.Object().Destroy();
        view.Object().Destroy();
    });
    button.OnClick.AddListener([&] { EXPECT_EQ(view.Object().Name(), "view"); }); // still there
    button.Click();
    EXPECT_EQ(clicks, 1);
    // Bound handlers run before listeners, so this one had its call before the listener destroyed
    // its owner.
    EXPECT_EQ(boundCalls, 1);
    // Both objects are still listed after the click; the frame below is what removes them.
    EXPECT_EQ(scene.Roots().size(), 2u);
    rt.Frame();
    EXPECT_TRUE(scene.Roots().empty());
}

} // namespace

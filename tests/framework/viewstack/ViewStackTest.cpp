/*
 * Checks a stack of views that is driven by events and keyed by class, and the back key that works
 * on it. Views register with the shared stack when the scene is created; a push shows the
 * registered view of a class and hides the one below, and a pop reverses this. The back key closes
 * the top view, or runs the scene's own action when the stack is empty. An open dialog holds the
 * back key off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "framework/dialog/DialogBaseView.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "framework/viewstack/BackKey.h"
#include "framework/viewstack/GenericView.h"
#include "framework/viewstack/ViewStackBase.h"
#include "framework/viewstack/ViewStackEvent.h"
#include "framework/viewstack/ViewStackListener.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

using engine::LogLevel;

// The bodies are empty because the stack tells views apart by their class alone. PayView is not
// added to a scene here, so it stands for a class that is not registered.
class StatsView : public ViewStackBase {};
class OptionsView : public ViewStackBase {};
class PayView : public ViewStackBase {};

class ViewStackTest : public engine::SceneFixture {
protected:
    // Each view gets an object of its own, so that one can be destroyed without the others. The
    // canvas group goes on before the view, which picks it up without being given a link, and the
    // stack is set before Create, when the view registers.
    template <class T>
    T& AddView(const std::string& name) {
        engine::GameObject& object = root.CreateChild(name);
        object.AddComponent<engine::CanvasGroup>();
        auto& view = object.AddComponent<T>();
        view.ViewStackSync = &stack;
        return view;
    }
    // Shown and Hidden each test all three fields, so a view that was switched only in part is
    // neither.
    static bool Shown(const ViewStackBase& view) {
        const auto* group = view.CanvasGrp;
        return group->Alpha == 1.0f && group->Interactable && group->BlocksInput;
    }
    static bool Hidden(const ViewStackBase& view) {
        const auto* group = view.CanvasGrp;
        return group->Alpha == 0.0f && !group->Interactable && !group->BlocksInput;
    }
    engine::MemoryLogSink& Logs() { return runtime.Logs(); }

    // A shared asset of the runtime, as in the game, so it outlives the views the runtime unloads.
    ViewStackEvent& stack = runtime.Assets().GetOrCreate<ViewStackEvent>("ViewStack");
};

TEST_F(ViewStackTest, ViewsStartHiddenAndPushShowsTheNewTopAndHidesTheOld) {
    auto& stats = AddView<StatsView>("Stats");
    auto& options = AddView<OptionsView>("Options");
    Create();
    EXPECT_TRUE(Hidden(stats));
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "RegisterView type: StatsView"));

    stack.RaisePushViewEvent<StatsView>();
    EXPECT_TRUE(Shown(stats));
    stack.RaisePushViewEvent<OptionsView>();
    EXPECT_TRUE(Hidden(stats));
    EXPECT_TRUE(Shown(options));
    EXPECT_EQ(stack.Count(), 2);

    // Popping Options brings back Stats. The second pop has nothing below it to show and leaves
    // the stack empty.
    stack.RaisePopViewEvent();
    EXPECT_TRUE(Hidden(options));
    EXPECT_TRUE(Shown(stats));
    stack.RaisePopViewEvent();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(Hidden(stats));
}

TEST_F(ViewStackTest, PopByAnotherClassPopsTheTopWithAWarning) {
    auto& stats = AddView<StatsView>("Stats");
    auto& options = AddView<OptionsView>("Options");
    Create();
    stack.RaisePushViewEvent<StatsView>();
    stack.RaisePushViewEvent<OptionsView>();
    // The class passed in is a check, not a choice: Options is on top, so Options goes, and the
    // mismatch only adds a warning.
    stack.RaisePopViewEvent<StatsView>();
    EXPECT_TRUE(Logs().Contains(LogLevel::Warning, "Popped View not same as passed view"));
    EXPECT_TRUE(Hidden(options));
    EXPECT_TRUE(Shown(stats));
    EXPECT_EQ(stack.Count(), 1);
}

TEST_F(ViewStackTest, PopWithoutShowingThePreviousLeavesItHidden) {
    auto& stats = AddView<StatsView>("Stats");
    auto& options = AddView<OptionsView>("Options");
    Create();
    stack.RaisePushViewEvent<StatsView>();
    stack.RaisePushViewEvent<OptionsView>();
    // Null names no particular view, and false keeps the view below hidden, although it is the top
    // one now.
    stack.RaisePopViewEvent(nullptr, false);
    EXPECT_TRUE(Hidden(options));
    EXPECT_TRUE(Hidden(stats));
}

// The first view of a class keeps the registration, so the push shows the first Stats and not the
// second. A push or pop for a class that is not registered leaves the count at 1, unlike a pop for
// a registered class that is not on top.
TEST_F(ViewStackTest, MisuseIsLoggedAndChangesNothing) {
    auto& first = AddView<StatsView>("Stats");
    auto& second = AddView<StatsView>("Stats2");
    Create();
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Attempt to double register type: StatsView"));
    stack.RaisePushViewEvent<StatsView>();
    EXPECT_TRUE(Shown(first));
    EXPECT_TRUE(Hidden(second));

    stack.RaisePushViewEvent<PayView>();
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "View not registered: PayView"));
    EXPECT_EQ(stack.Count(), 1);
    stack.RaisePopViewEvent<PayView>();
    EXPECT_EQ(stack.Count(), 1);

    stack.RaisePopViewEvent();
    // Clearing the log makes sure that the error found below comes from the pop on the empty
    // stack.
    Logs().Clear();
    stack.RaisePopViewEvent();
    EXPECT_TRUE(Logs().Contains(LogLevel::Error, "Attempting to pop view with empty view stack"));
}

TEST_F(ViewStackTest, ADestroyedViewLeavesTheStackAndKeepsANewerViewsRegistration) {
    auto& stats = AddView<StatsView>("Stats");
    Create();
    stack.RaisePushViewEvent<StatsView>();
    stats.Object().Destroy();
    runtime.RunFrames(1); // a destroyed object goes at the start of the next frame
    // Destroying a view removes it both from the stack and from the registrations, so no pointer
    // to it stays behind.
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_EQ(stack.Registered(typeid(StatsView)), nullptr);
    EXPECT_TRUE(Logs().Contains(LogLevel::Info, "RegisterRemoveView type: StatsView"));

    // A scene reload: the old view goes after the new one registered (and was refused) - the new one keeps
    // its registration only if the old view removes nothing but itself.
    StatsView* newerView = nullptr;
    {
        // The view registers when this scope closes, so its stack has to be set inside the braces;
        // the assert after the block relies on that.
        engine::Runtime::BuildScope build(runtime);
        auto& newer = runtime.CreateObject("Newer");
        newer.AddComponent<engine::CanvasGroup>();
        newerView = &newer.AddComponent<StatsView>();
        newerView->ViewStackSync = &stack;
    }
    ASSERT_EQ(stack.Registered(typeid(StatsView)), newerView);
    engine::GameObject* older = nullptr;
    {
        engine::Runtime::BuildScope build(runtime);
        older = &runtime.CreateObject("Older");
        older->AddComponent<engine::CanvasGroup>();
        // Refused on registering, as newerView already holds the class. Destroying this view below
        // must therefore compare the view itself, not just the class.
        older->AddComponent<StatsView>().ViewStackSync = &stack;
    }
    older->Destroy();
    runtime.RunFrames(1);
    EXPECT_EQ(stack.Registered(typeid(StatsView)), newerView);
}

TEST_F(ViewStackTest, GenericViewOpensItsNextViewAndClosesItself) {
    auto& stats = AddView<StatsView>("Stats");
    auto& generic = AddView<GenericView>("Generic");
    generic.ViewStackHandler = &stack;
    generic.NextView = &stats;
    generic.OpenNextView = &generic.Object().CreateChild("Open").AddComponent<engine::Button>();
    // The button sits under Stats but belongs to the generic view as its CloseView, so a click on
    // it pops by GenericView while Stats is on top.
    auto& close = stats.Object().CreateChild("Close").AddComponent<engine::Button>();
    generic.CloseView = &close;
    auto& listener = root.AddComponent<ViewStackListener>();
    listener.Event = &stack;
    std::vector<std::string> heard;
    // Views other than the expected one are recorded with a question mark, so that wrong or
    // additional events still show in the list.
    listener.ShowViewObserver.AddListener([&](IViewStack* v) { heard.push_back(v == &stats ? "show stats" : "show ?"); });
    listener.HideViewObserver.AddListener([&](IViewStack* v) { heard.push_back(v == &generic ? "hide generic" : "hide ?"); });
    Create();
    runtime.Frame();

    stack.RaisePushViewEvent<GenericView>();
    generic.OpenNextView->Click();
    EXPECT_TRUE(Shown(stats));
    EXPECT_TRUE(Hidden(generic));
    // Close pops by the generic view's class: the top (stats) goes, with the mismatch warning.
    close.Click();
    EXPECT_TRUE(Hidden(stats));
    EXPECT_TRUE(Shown(generic));
    // In order: Generic pushed, Stats pushed, Stats popped. Generic being covered by Stats and
    // shown again adds no entry, so the observers hear of pushes and pops only.
    EXPECT_EQ(heard, (std::vector<std::string>{"show ?", "show stats", "hide ?"}));
}

class BackKeyTest : public ViewStackTest {
protected:
    // Without an action the key has no way back of its own. The action records the key's name,
    // copied because it runs after this method has returned.
    BackKey& AddBackKey(const std::string& name, bool withAction) {
        auto& key = root.CreateChild(name).AddComponent<BackKey>();
        key.ViewStackSync = &stack;
        if (withAction) key.GoBackAction.Bind(nullptr, [this, name] { actions.push_back(name); });
        return key;
    }
    // The key press is read during a frame, so the frame belongs to the press; without it nothing
    // would happen.
    void PressBack() {
        runtime.GetInput().PressKey("back");
        runtime.Frame();
    }
    std::vector<std::string> actions;
};

TEST_F(BackKeyTest, EachPressClosesTheTopViewOnceThenRunsTheScenesWayBack) {
    auto& stats = AddView<StatsView>("Stats");
    auto& options = AddView<OptionsView>("Options");
    // Three back keys enabled (a scene and views that each brought one): still one go-back per press.
    AddBackKey("SceneBack", true);
    AddBackKey("SecondBack", false);
    AddBackKey("ThirdBack", true);
    Create();
    EXPECT_EQ(BackKey::EnabledCount(), 3);
    stack.RaisePushViewEvent<StatsView>();
    stack.RaisePushViewEvent<OptionsView>();

    PressBack();
    // With three keys listening, the press could have popped both views; a count of 1 shows that
    // one key took it for all.
    EXPECT_EQ(stack.Count(), 1);
    EXPECT_TRUE(Hidden(options));
    EXPECT_TRUE(Shown(stats));
    runtime.Frame();
    EXPECT_EQ(stack.Count(), 1) << "a press is handled in its frame only";

    PressBack();
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(actions.empty());

    PressBack();
    // Two of the three keys have an action, yet one press runs just one of them. The test leaves
    // open which one.
    EXPECT_EQ(actions.size(), 1u);
    EXPECT_FALSE(runtime.Logs().Contains(LogLevel::Error, "Attempting to pop view with empty view stack"));
}

TEST_F(BackKeyTest, APressWhileADialogIsUpDoesNothing) {
    // This fixture does not reset the static dialog state in its SetUp, so the test does it here
    // and again at the end; a dialog left over would block the back key in later tests.
    DialogSystemController::ResetForNewRun();
    auto& dialogs = root.CreateChild("Dialogs").AddComponent<DialogSystemController>();
    AddBackKey("SceneBack", true);
    Create();
    auto record = std::make_shared<GenericDialogDataModel>();
    // Uses a view that is already in the scene, so the record needs no template. The view has to
    // be set before the record is queued.
    record->SetUseInSceneInstance(true);
    struct StubView : DialogBaseView {
        void OnShow(const DialogSetupRef&) override {}
    };
    auto& stub = root.CreateChild("Stub").AddComponent<StubView>();
    record->SetInSceneInstance(&stub);
    dialogs.QueueDialog(record);
    ASSERT_FALSE(DialogSystemController::IsIdle());
    PressBack();
    EXPECT_TRUE(actions.empty());
    // The second press runs the action, which shows that the open dialog was what held back the
    // first one.
    stub.Close();
    PressBack();
    EXPECT_EQ(actions.size(), 1u);
    DialogSystemController::ResetForNewRun();
}

// With an empty stack and no action bound, the press falls through to a pop, which logs the error
// instead of failing.
TEST_F(BackKeyTest, WithNoWayBackAnEmptyStackLogsTheEmptyPop) {
    AddBackKey("SceneBack", false);
    Create();
    PressBack();
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Error, "Attempting to pop view with empty view stack"));
}

TEST_F(BackKeyTest, TheOnScreenBackButtonGoesBackToo) {
    auto& stats = AddView<StatsView>("Stats");
    auto& key = AddBackKey("SceneBack", true);
    Create();
    stack.RaisePushViewEvent<StatsView>();
    // Both calls take effect without a frame: the first pops Stats, the second finds the stack
    // empty and runs the action.
    key.OnClick_BackButton();
    EXPECT_TRUE(Hidden(stats));
    key.OnClick_BackButton();
    EXPECT_EQ(actions, std::vector<std::string>{"SceneBack"});
    // Switching off the parent disables the key, and the static count must drop with it, or later
    // tests would start with a wrong number.
    root.SetActive(false);
    EXPECT_EQ(BackKey::EnabledCount(), 0);
}

} // namespace
} // namespace holdem

/*
 * Raises dialog records on a spawn event channel and checks which views the controller opens, in
 * what order, and what a tap on the screen then reaches. A record goes through the channel to the
 * controller, which opens it or keeps it waiting; a click on a view's button runs the record's
 * action, closes the view and lets the next record open. Idle state and queue count are read
 * through static calls, so the fixture resets them before and after each test. Most checks follow
 * a click directly, with no frame run between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Text.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "framework/dialog/GenericDialogView.h"
#include "scenes/DialogPrefabs.h"
#include "scenes/SceneKit.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

using engine::LogLevel;
using Strings = std::vector<std::string>;

// A scene with a button under the dialog layer and the real dialog layer and template.
class DialogSystemTest : public engine::SceneFixture {
protected:
    void SetUp() override {
        // The queue state is static and outlives a scene, so a dialog left open by an earlier test
        // would keep this one from starting idle.
        DialogSystemController::ResetForNewRun();
        engine::GameObject& canvas = SceneKit::AddLayer(root, "Canvas");
        // Large enough to lie under the tap at (40, 40), and added before the dialog layer so that
        // the layer is drawn above it.
        under = &SceneKit::AddButton(canvas, "UnderBtn", "Deal", 0.0f, 0.0f, 1080.0f, 1920.0f);
        controller = &DialogPrefabs::BuildDialogSystem(canvas, channel);
        Create();
    }
    void TearDown() override { DialogSystemController::ResetForNewRun(); }

    // Each button's action adds "title:caption" to ran, so Record("A") clicked once leaves
    // "A:O.K.". The actions run after this method has returned, which is why they copy title and
    // caption; they also hold this, so they must not run after the fixture is gone.
    std::shared_ptr<GenericDialogDataModel> Record(const std::string& title, Strings buttons = {"O.K."}) {
        auto record = std::make_shared<GenericDialogDataModel>();
        record->Title = title;
        record->Body = title + " body";
        record->SetTemplate(DialogPrefabs::GenericDialogTemplate());
        for (const std::string& caption : buttons)
            record->Buttons.push_back({caption, {}, [this, title, caption] { ran.push_back(title + ":" + caption); }});
        return record;
    }
    // Gives null when the record has no view or one of another class. Ask for it once the dialog
    // has opened.
    GenericDialogView* ViewOf(const std::shared_ptr<GenericDialogDataModel>& record) {
        return dynamic_cast<GenericDialogView*>(record->InSceneInstance());
    }
    // The titles of the dialogs under the container, in draw order (last = on top), fading ones left out.
    Strings OpenTitles() {
        Strings titles;
        for (const auto& child : controller->DlgContainer->Children()) {
            auto* view = child->GetComponent<GenericDialogView>();
            // A closed view stays a child of the container while it fades, so the child count
            // alone would report it as open.
            if (view && !view->IsClosed() && !child->IsDestroyed()) titles.push_back(view->TitleText->GetText());
        }
        return titles;
    }
    bool TapLandsOnTheTable() {
        // Compares the control that was hit with the table button, so a hit on something else and
        // a hit on nothing both give false.
        return engine::HitTest::At(*runtime.Scenes().ActiveScene(), {40.0f, 40.0f}).Control == under;
    }

    // A shared asset of the runtime, as in the game: it outlives the scene's listeners, which leave it
    // when the runtime unloads the scene (a plain member here would be gone by then).
    DialogSpawnEvent& channel = runtime.Assets().GetOrCreate<DialogSpawnEvent>("DialogSpawn");
    DialogSystemController* controller = nullptr;
    engine::Button* under = nullptr;
    // Actions in the order they ran; a missing, extra or misplaced action shows up in one
    // comparison.
    Strings ran;
};

TEST_F(DialogSystemTest, QueuedDialogsOpenOneAfterAnother) {
    EXPECT_TRUE(DialogSystemController::IsIdle());
    auto a = Record("A");
    auto b = Record("B");
    channel.RaiseQueueDialogEvent(a);
    channel.RaiseQueueDialogEvent(b);
    EXPECT_EQ(OpenTitles(), Strings{"A"});
    // The count covers waiting dialogs only: A is open and not counted, B waits.
    EXPECT_EQ(DialogSystemController::QueuedCount(), 1);

    ViewOf(a)->Buttons[0]->Click();
    EXPECT_EQ(ran, Strings{"A:O.K."});
    EXPECT_EQ(OpenTitles(), Strings{"B"});
    ViewOf(b)->Buttons[0]->Click();
    // Idle depends on open and waiting dialogs, not on views: B's view is still fading here.
    EXPECT_TRUE(DialogSystemController::IsIdle());

    // A closed view fades and is gone a quarter of a second later.
    runtime.RunSeconds(GenericDialogView::DestroyDelay + 0.05);
    EXPECT_TRUE(controller->DlgContainer->Children().empty());
}

// A opens from the queue, C opens over it at once, and B waits. Closing A is not enough, as C is
// still up and the count stays 1; B opens when C closes too.
TEST_F(DialogSystemTest, ACriticalDialogOpensOnTopAndTheQueueWaitsForEveryOpenDialog) {
    auto a = Record("A");
    auto c = Record("C");
    auto b = Record("B");
    channel.RaiseQueueDialogEvent(a);
    channel.RaiseShowCriticalDialogNowEvent(c);
    channel.RaiseQueueDialogEvent(b);
    EXPECT_EQ(OpenTitles(), (Strings{"A", "C"}));

    ViewOf(a)->Buttons[0]->Click();
    EXPECT_EQ(OpenTitles(), Strings{"C"});
    EXPECT_EQ(DialogSystemController::QueuedCount(), 1);
    ViewOf(c)->Buttons[0]->Click();
    EXPECT_EQ(OpenTitles(), Strings{"B"});
}

TEST_F(DialogSystemTest, ButtonsFollowTheRecordAndUnusedOnesHide) {
    auto record = Record("Reload", {"No", "Yes"});
    channel.RaiseQueueDialogEvent(record);
    GenericDialogView* view = ViewOf(record);
    ASSERT_NE(view, nullptr);
    // The template brings three buttons and the record fills two, so the third has to be switched
    // off. The size is asserted because the lines below index up to 2.
    ASSERT_EQ(view->Buttons.size(), 3u);
    EXPECT_TRUE(view->Buttons[0]->Object().ActiveSelf());
    EXPECT_TRUE(view->Buttons[1]->Object().ActiveSelf());
    EXPECT_FALSE(view->Buttons[2]->Object().ActiveSelf());
    EXPECT_EQ(SceneKit::Caption(*view->Buttons[0])->GetText(), "No");
    EXPECT_EQ(SceneKit::Caption(*view->Buttons[1])->GetText(), "Yes");
    EXPECT_EQ(view->TitleText->GetText(), "Reload");
    EXPECT_EQ(view->BodyText->GetText(), "Reload body");

    view->Buttons[1]->Click();
    EXPECT_EQ(ran, Strings{"Reload:Yes"});
    EXPECT_TRUE(DialogSystemController::IsIdle());
}

// An entry with no caption and no action, in a record with no title: the template's own texts
// "Notice" and "O.K." stay, and the click still closes the dialog.
TEST_F(DialogSystemTest, AnEmptyEntryKeepsTheTemplateAndOnlyCloses) {
    auto record = std::make_shared<GenericDialogDataModel>();
    record->SetTemplate(DialogPrefabs::GenericDialogTemplate());
    record->Buttons.push_back({});
    channel.RaiseQueueDialogEvent(record);
    GenericDialogView* view = ViewOf(record);
    EXPECT_EQ(view->TitleText->GetText(), "Notice");
    EXPECT_EQ(SceneKit::Caption(*view->Buttons[0])->GetText(), "O.K.");
    view->Buttons[0]->Click();
    EXPECT_TRUE(DialogSystemController::IsIdle());
}

TEST_F(DialogSystemTest, ADoubleTapRunsTheActionOnceAndClosesOnce) {
    auto record = Record("Reload", {"No", "Yes"});
    auto next = Record("Next");
    channel.RaiseQueueDialogEvent(record);
    channel.RaiseQueueDialogEvent(next);
    // The pointer stays usable after the close because the view is destroyed only after
    // DestroyDelay and no frame runs in this test.
    GenericDialogView* view = ViewOf(record);
    view->Buttons[1]->Click();
    // The view is closed by now, so neither a repeat of Yes nor a late No may run an action. A
    // second close must not reach the dialog that opened next, either.
    view->Buttons[1]->Click();
    view->Buttons[0]->Click();
    // The action closing the dialog itself as well is harmless.
    view->Close();
    view->OnClose();
    EXPECT_EQ(ran, Strings{"Reload:Yes"});
    EXPECT_EQ(OpenTitles(), Strings{"Next"});
    // The controller logs this error for a dialog it does not hold as open, so its absence shows
    // that the view reported its close once.
    EXPECT_FALSE(runtime.Logs().Contains(LogLevel::Error, "Closing dialog not in active dialog list"));
}

TEST_F(DialogSystemTest, TheContainerTakesEveryTapBeneathWhileADialogIsUp) {
    EXPECT_TRUE(TapLandsOnTheTable());
    auto record = Record("A");
    channel.RaiseQueueDialogEvent(record);
    EXPECT_FALSE(TapLandsOnTheTable());
    ViewOf(record)->Buttons[0]->Click();
    // The tap passes through as soon as the dialog closes, although the view is still fading.
    EXPECT_TRUE(TapLandsOnTheTable());
}

// A record that cannot be opened is dropped in both positions: alone in the queue, and waiting
// between A and B, where closing A must skip it and open B.
TEST_F(DialogSystemTest, ADialogWithoutATemplateIsLoggedAndTheQueueGoesOn) {
    auto broken = std::make_shared<GenericDialogDataModel>();
    channel.RaiseQueueDialogEvent(broken);
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Error, "Dialog raised with no template"));
    EXPECT_TRUE(DialogSystemController::IsIdle());
    EXPECT_TRUE(TapLandsOnTheTable());

    auto a = Record("A");
    channel.RaiseQueueDialogEvent(a);
    channel.RaiseQueueDialogEvent(broken);
    auto b = Record("B");
    channel.RaiseQueueDialogEvent(b);
    ViewOf(a)->Buttons[0]->Click();
    EXPECT_EQ(OpenTitles(), Strings{"B"});

    // A close report for a dialog that is not open is logged; nothing else changes.
    controller->OnDialogClosed(a);
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Error, "Closing dialog not in active dialog list"));
    EXPECT_EQ(OpenTitles(), Strings{"B"});
}

// Runs without the scene fixture, so the static calls have to work with no controller or runtime
// built by the test.
TEST(DialogSystemIdleTest, IdleBeforeAnyControllerExists) {
    DialogSystemController::ResetForNewRun();
    EXPECT_TRUE(DialogSystemController::IsIdle());
}

} // namespace
} // namespace holdem

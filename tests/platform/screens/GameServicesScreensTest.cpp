/*
 * Runs the sign-in prompt and the list screens in a test runtime, on top of a LocalGameServices
 * that keeps its files in a temporary directory. Calls on the services make the screens appear,
 * and frames are run so the interface can catch up. The tests then press buttons and read texts by
 * their path in the persistent scene.
 */
#include "platform/screens/GameServicesScreens.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "platform/gameservices/LocalGameServices.h"
#include "scenes/SceneKit.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace platform {
namespace {

using engine::testing_io::TempDir;

// Throws when the button is missing, so the test fails with the path in its message instead of
// dereferencing null.
engine::Button& ButtonAt(engine::TestRuntime& rt, std::string_view path) {
    engine::GameObject* object = holdem::SceneKit::Find(rt.Scenes().PersistentScene(), path);
    if (!object || !object->GetComponent<engine::Button>()) throw std::runtime_error("no button " + std::string(path));
    return *object->GetComponent<engine::Button>();
}

TEST(GameServicesScreensTest, TheSignInPromptAnswersOnceWhateverIsPressed) {
    TempDir dir;
    engine::TestRuntime rt;
    LocalGameServices services(LocalGameServices::OptionsIn(dir.Path()));
    GameServicesScreens screens(rt, services);
    int answers = 0;
    // Starts as true, so the false checked below must have come from the callback.
    bool result = true;
    services.Authenticate([&](bool ok) {
        ++answers;
        result = ok;
    });
    rt.Frame();
    ASSERT_TRUE(screens.IsSignInShowing());
    // Both buttons are looked up before the first click, because that click answers the prompt and
    // closes it.
    engine::Button& no = ButtonAt(rt, "GameServicesSignIn/Screen/SignInCancelBtn");
    engine::Button& yes = ButtonAt(rt, "GameServicesSignIn/Screen/SignInBtn");
    EXPECT_TRUE(no.Click());
    yes.Click();
    // Extra frames give a second, unwanted answer time to arrive before the count is checked.
    rt.RunFrames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(services.IsSignedIn());
    EXPECT_FALSE(screens.IsSignInShowing());
}

TEST(GameServicesScreensTest, TheListsShowTheCatalogWithTheProvidersValues) {
    TempDir dir;
    engine::TestRuntime rt;
    LocalGameServices services(LocalGameServices::OptionsIn(dir.Path()));
    services.SetSignInSucceeds(true);
    GameServicesScreens screens(rt, services);
    screens.SetCatalog({{"board", "Biggest win"}}, {{"a", "First flush"}, {"b", "100 flushes"}});
    // Signed in without the prompt, then two reports.
    services.SetSignInPresenter({});
    services.Authenticate({});
    rt.RunFrames(2);
    services.ReportScore(12345, "board", {});
    services.ReportProgress("a", 100.0, {});
    services.ReportProgress("b", 37.5, {});
    rt.RunFrames(2);

    services.ShowScreen(GameServices::Screen::Leaderboards);
    // Looks the object up again at each call, so rows rebuilt by an update are read in their new
    // state.
    auto text = [&rt](std::string_view path) {
        return holdem::SceneKit::Find(rt.Scenes().PersistentScene(), path)->GetComponent<engine::Text>()->GetText();
    };
    EXPECT_EQ(text("GameServicesScreen/Screen/List/Content/Row0/ValueTxt"), "12,345");
    services.ShowScreen(GameServices::Screen::Achievements);
    rt.Frame();
    EXPECT_EQ(text("GameServicesScreen/Screen/SummaryTxt"), "1 of 2 unlocked");
    EXPECT_EQ(text("GameServicesScreen/Screen/List/Content/Row0/ValueTxt"), "Unlocked");
    // 37.5 is shown as 37%, rounded down.
    EXPECT_EQ(text("GameServicesScreen/Screen/List/Content/Row1/ValueTxt"), "37%");
    // The rows fit: the Down key has nothing to scroll.
    rt.GetInput().PressKey("Down");
    rt.Frame();
    auto& list = *holdem::SceneKit::Find(rt.Scenes().PersistentScene(), "GameServicesScreen/Screen/List")
                      ->GetComponent<engine::ScrollView>();
    EXPECT_EQ(list.VerticalNormalizedPosition(), 1.0f);

    // A report that lands while a list is up shows in it at once.
    services.ReportProgress("b", 100.0, {});
    // Read without running a frame, so the report itself must have updated the open list.
    EXPECT_EQ(text("GameServicesScreen/Screen/SummaryTxt"), "2 of 2 unlocked");
    EXPECT_EQ(text("GameServicesScreen/Screen/List/Content/Row1/ValueTxt"), "Unlocked");
    services.ShowScreen(GameServices::Screen::Leaderboards);
    rt.Frame();
    services.ReportScore(99999, "board", {});
    EXPECT_EQ(text("GameServicesScreen/Screen/List/Content/Row0/ValueTxt"), "99,999");
    // The board has now received 12345 and 99999, hence two scores, and the row shows the higher
    // one.
    EXPECT_EQ(text("GameServicesScreen/Screen/List/Content/Row0/DetailTxt"), "2 scores");
}

} // namespace
} // namespace platform

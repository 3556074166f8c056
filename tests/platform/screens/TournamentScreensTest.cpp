/*
 * Drives the tournament lobby through its buttons, with a LocalTournament reading files from a
 * temporary directory. Launching the tournament opens the lobby, and a frame is run before the
 * scene is inspected. One test covers a match that can no longer begin and the way out; the other
 * measures the layout when matches and results compete for room.
 */
#include "platform/screens/TournamentScreens.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/screens/TournamentLobbyView.h"
#include "platform/tournament/LocalTournament.h"
#include "scenes/SceneKit.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace platform {
namespace {

using engine::testing_io::TempDir;
using engine::testing_io::WriteText;

// Counts calls only, which is enough to show that a failed begin never reached the game and that
// leaving was announced once.
class CountingDelegate final : public TournamentMatchDelegate {
public:
    void OnMatchWillBegin(const MatchInfo*) override { ++Begins; }
    void OnTournamentPlatformWillExit() override { ++Exits; }
    int Begins = 0;
    int Exits = 0;
};

engine::Button& ButtonAt(engine::TestRuntime& rt, std::string_view path) {
    engine::GameObject* object = holdem::SceneKit::Find(rt.Scenes().PersistentScene(), path);
    if (!object || !object->GetComponent<engine::Button>()) throw std::runtime_error("no button " + std::string(path));
    return *object->GetComponent<engine::Button>();
}

TEST(TournamentScreensTest, AMatchThatCannotBeginLeavesTheLobbyOpenAndBackLeavesOnce) {
    TempDir dir;
    engine::TestRuntime rt;
    LocalTournament tournament(LocalTournament::OptionsIn(dir.Path()));
    TournamentScreens screens(rt, tournament);
    auto delegate = std::make_shared<CountingDelegate>();
    tournament.LaunchPlatform(delegate);
    rt.Frame();
    ASSERT_NE(screens.Lobby(), nullptr);
    const auto text = [&rt](std::string_view path) {
        return holdem::SceneKit::Find(rt.Scenes().PersistentScene(), path)->GetComponent<engine::Text>()->GetText();
    };
    // The texts come from the sample matches: the free one is practice with a TimeAllotment of
    // 300, and the entry of 1.5 is shown with two decimals.
    EXPECT_EQ(text("TournamentLobby/Screen/Matches/Match0/DetailsTxt"), "Practice · new cards each play · 300 s");
    EXPECT_EQ(text("TournamentLobby/Screen/Matches/Match1/DetailsTxt"), "Cash match · entry $1.50 · 1 player · 240 s");

    // The match file changes under the open lobby: the second match is gone.
    WriteText(dir / "tournament.json", R"({"Matches": [{"Id": 7, "Name": "Only"}]})");
    // The lobby still shows the button for position 1 although the file now has position 0 alone.
    // The click is accepted, and the begin behind it fails.
    EXPECT_TRUE(ButtonAt(rt, "TournamentLobby/Screen/Matches/Match1/PlayMatchBtn_1").Click());
    rt.Frame();
    EXPECT_EQ(delegate->Begins, 0);
    ASSERT_NE(screens.Lobby(), nullptr) << "the lobby stays for another choice";
    EXPECT_FALSE(screens.Lobby()->StatusTxt->GetText().empty());

    engine::Button& back = ButtonAt(rt, "TournamentLobby/Screen/LobbyBackBtn");
    EXPECT_TRUE(back.Click());
    // Clicked again before a frame runs, while the button still exists.
    EXPECT_FALSE(back.Click()) << "locked after the first choice";
    rt.Frame();
    EXPECT_EQ(delegate->Exits, 1);
    EXPECT_EQ(screens.Lobby(), nullptr);
}

TEST(TournamentScreensTest, TheResultsShownStopAboveTheBackButtonHoweverManyMatchesThereAre) {
    TempDir dir;
    // Written before the tournament is built, so the sample file with its two matches is not
    // created.
    WriteText(dir / "tournament.json", R"({"Matches": [{"Id": 1}, {"Id": 2}, {"Id": 3}, {"Id": 4}]})");
    std::string results;
    // Nine results are more than the lobby has room for, so the number shown is set by the space
    // and not by the history.
    for (int i = 0; i < 9; ++i)
        results += std::string(i ? "," : "") + R"({"MatchId": "1", "MatchName": "M", "Score": )" + std::to_string(i) + "}";
    WriteText(dir / "tournament_history.json", R"({"Results": [)" + results + "]}");
    engine::TestRuntime rt;
    LocalTournament tournament(LocalTournament::OptionsIn(dir.Path()));
    TournamentScreens screens(rt, tournament);
    tournament.LaunchPlatform(std::make_shared<CountingDelegate>());
    rt.Frame();
    const engine::Scene& kept = rt.Scenes().PersistentScene();
    EXPECT_NE(holdem::SceneKit::Find(kept, "TournamentLobby/Screen/Results/Result0"), nullptr);
    // Rows are named Result0, Result1 and so on, so the first missing name gives the number shown.
    size_t shown = 0;
    while (holdem::SceneKit::Find(kept, "TournamentLobby/Screen/Results/Result" + std::to_string(shown))) ++shown;
    EXPECT_GE(shown, 3u);
    EXPECT_LT(shown, 6u) << "four matches leave room for fewer results";
    const auto bottom = [&kept](std::string_view path) {
        const engine::Rect r = holdem::SceneKit::Find(kept, path)->GetComponent<engine::RectTransform>()->WorldRect();
        return r.y; // the canvas's y grows upwards: a rectangle's bottom edge
    };
    const engine::Rect back =
        holdem::SceneKit::Find(kept, "TournamentLobby/Screen/LobbyBackBtn")->GetComponent<engine::RectTransform>()->WorldRect();
    // Back's top edge is its y plus its height. The panel's bottom edge must lie above that, or
    // the two would overlap.
    EXPECT_GT(bottom("TournamentLobby/Screen/HistoryPanel"), back.y + back.height) << "the panel ends above Back";
}

} // namespace
} // namespace platform

#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/results/HandResultsView.h"
#include "screens/results/MatchResultsView.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/ActionBroadcastListener.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "flow/StaticHolders.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "scenes/DialogPrefabs.h"
#include "scenes/ResultsSceneKit.h"
#include "scenes/SceneKit.h"
#include "table/CardArtStore.h"
#include "tests/flow/GameStateTestKit.h"
#include "tests/support/TestRuntime.h"

namespace holdem::testkit {

// A minimal table scene: the shared game state, the three result overlays as the scene builds them and the dialog
// layer over them. The game is driven straight through the state machine, with the cards of each round set in place.
class ResultsSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetStaticHolders();
        CrossSceneData::BankrollStart = 100;
        CrossSceneData::IsBotTest = false;
    }
    void TearDown() override { ResetStaticHolders(); }

    // Builds the overlays for `mode` and starts a game on the simple paytables.
    void Build(GameModes mode) {
        CrossSceneData::GameMode = mode;
        rt.Scenes().Register("MainMenu", [](engine::Scene&) {});
        engine::Runtime::BuildScope build(rt);
        engine::GameObject& canvas = rt.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>().Stretch();
        const CardArtStore& art = CardArtStore::Shared(rt);
        handResults = &ResultsSceneKit::BuildHandResults(canvas, game, actions, dialogs, art);
        roundResults = &ResultsSceneKit::BuildRoundResults(canvas, game, actions);
        matchResults = &ResultsSceneKit::BuildMatchResults(canvas, game, actions, art);
        // The table scene gives both buttons their "Return" shortcut.
        handResults->ContinueBtn->Object().AddComponent<engine::KeyShortcut>("Return");
        matchResults->SubmitScoreBtn->Object().AddComponent<engine::KeyShortcut>("Return");
        DialogPrefabs::BuildDialogSystem(canvas, dialogs);
        auto& heard = canvas.AddComponent<ActionBroadcastListener>();
        heard.Event = &actions;
        heard.GameActionObserver.Bind(nullptr, [this](GameAction a) { actionsHeard.push_back(a); });
        this->canvas = &canvas;
        UseSimplePaytables(game.Settings);
        game.Raise_NewGame();
    }

    engine::GameObject& At(std::string_view path) {
        engine::GameObject* found = SceneKit::Find(*canvas, path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    std::string TextAt(std::string_view path) { return At(path).GetComponent<engine::Text>()->GetText(); }

    // Deals the round's cards as given ("As Kd" per hand, then the house, then the board), stakes each hand
    // with trips[i] and ante[i], plays hands[i] for play[i] (0: checked), and runs the state machine to the
    // round's results.
    void PlayRound(const std::vector<std::string_view>& hands, const std::vector<std::string_view>& house,
                   const std::vector<std::string_view>& board, const std::vector<int32_t>& trips,
                   const std::vector<int32_t>& ante, const std::vector<int32_t>& play, int32_t secondsLeft = 0) {
        RoundData& round = game.CurrentRound();
        if (game.CurrentHandState == GameState::HandState::Ante) {
            for (size_t i = 0; i < trips.size(); ++i) {
                round.HandStakes[i].Trips = trips[i];
                round.HandStakes[i].Ante = ante[i];
                game.Raise_PurseModify(-(trips[i] + 2 * ante[i]));
            }
            game.Raise_AdvanceToNextHandState();
        }
        ASSERT_EQ(game.CurrentHandState, GameState::HandState::Deal);
        for (size_t i = 0; i < hands.size(); ++i) {
            std::vector<std::string_view> two;
            const std::string_view text = hands[i];
            two = {text.substr(0, 2), text.substr(3, 2)};
            SetCards(round.PlayerHands[i], two);
        }
        SetCards(round.HouseHand, house);
        SetCards(round.CommunityCards, board);
        while (game.CurrentHandState != GameState::HandState::River) game.Raise_AdvanceToNextHandState();
        for (size_t i = 0; i < play.size(); ++i)
            if (play[i] > 0) game.Raise_PlayStakes(static_cast<int32_t>(i), play[i]);
        game.Raise_AdvanceToNextHandState();
        game.CalulateHandResults();
        game.CurrentRound().SecondsRemaining = secondsLeft;
        game.Raise_AdvanceToNextHandState();
        ASSERT_EQ(game.CurrentHandState, GameState::HandState::HandResults);
    }

    engine::TestRuntime rt{11};
    GameState& game = rt.Assets().GetOrCreate<GameState>("GameState");
    // Shared assets of the runtime, as in the game, so they outlive the listeners of the scene it unloads.
    ActionBroadcastEvent& actions = rt.Assets().GetOrCreate<ActionBroadcastEvent>("ActionBroadcast");
    DialogSpawnEvent& dialogs = rt.Assets().GetOrCreate<DialogSpawnEvent>("DialogSpawn");
    engine::GameObject* canvas = nullptr;
    HandResultsView* handResults = nullptr;
    RoundResultsOverlayView* roundResults = nullptr;
    MatchResultsView* matchResults = nullptr;
    std::vector<GameAction> actionsHeard;
};

} // namespace holdem::testkit

#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "framework/dialog/DialogSystemController.h"
#include "scenes/GameTableScene.h"
#include "scenes/SceneKit.h"
#include "table/GameTableView.h"
#include "tests/support/TestRuntime.h"

namespace holdem::tablekit {

using HandState = GameState::HandState;

// The real "GameTable" scene, headless on a manual clock, with helpers that click its buttons by path
// (names joined by "/" from the scene's root) and run frames until something holds.
class TableSceneTest : public ::testing::Test {
protected:
    explicit TableSceneTest(uint64_t seed = 20241224) : rt(seed) {}

    void SetUp() override {
        CrossSceneData::ResetForNewRun();
        DialogSystemController::ResetForNewRun();
        GameTableScene::Register(rt.Scenes());
        rt.Scenes().Register("MainMenu", [](engine::Scene&) {});
        GameTableScene::LoadGameParams(rt);
    }
    void TearDown() override {
        CrossSceneData::ResetForNewRun();
        DialogSystemController::ResetForNewRun();
    }

    // Loads the table in `mode`; the campaign starts with `bankroll`.
    void Start(GameModes mode, int32_t bankroll = 1000) {
        CrossSceneData::GameMode = mode;
        CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = bankroll;
        rt.LoadSceneNow(GameTableScene::Name);
        rt.Frame(); // the table's first frame starts the game
        table = Root().GetComponentInChildren<GameTableView>();
        ASSERT_NE(table, nullptr);
    }

    engine::GameObject& Root() const { return *rt.Scenes().ActiveScene()->Roots().front(); }
    engine::GameObject* Find(std::string_view path) const { return SceneKit::Find(Root(), path); }
    engine::Button& Btn(std::string_view path) const {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << path;
        return *button;
    }
    std::string Txt(std::string_view path) const {
        engine::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<no text at ") + std::string(path) + ">";
    }
    // A tap on a button: true when it reacted.
    bool Click(std::string_view path) { return Btn(path).Click(); }
    // A key pressed as the window would, seen by the frame that follows.
    void Press(const char* key) {
        rt.GetInput().PressKey(key);
        rt.Frame();
    }
    bool Reachable(std::string_view path) const {
        engine::GameObject* object = Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->IsActiveAndEnabled() && button->IsInteractable();
    }
    // Runs frames until `done` (at most `seconds` of game time).
    bool Until(const std::function<bool()>& done, double seconds = 20.0) {
        return rt.RunUntil(done, static_cast<int>(seconds * 60.0) + 1, engine::TestRuntime::kFrame);
    }
    bool UntilState(HandState state, double seconds = 20.0) {
        return Until([&] { return Game().CurrentHandState == state; }, seconds);
    }
    bool UntilReachable(std::string_view path, double seconds = 20.0) {
        return Until([&] { return Reachable(path); }, seconds);
    }

    // Warnings and errors logged so far, one per line.
    std::string Complaints() const {
        std::string out;
        for (const auto& e : rt.Logs().Entries())
            if (e.Level != engine::LogLevel::Info) out += e.Message + "\n";
        return out;
    }

    // The hand waiting for a decision shows its buttons: play or check it.
    void Decide(int hand, bool play, HandState stage) {
        const std::string button = Hand(hand) + (play ? "/PlayBtn" : "/CheckFoldBtn");
        ASSERT_TRUE(UntilReachable(button, 3.0)) << button << " in " << ToString(Game().CurrentHandState);
        ASSERT_EQ(Game().CurrentHandState, stage) << button;
        ASSERT_TRUE(Click(button)) << button;
    }

    GameState& Game() { return GameTableScene::SharedGameState(rt); }
    RoundData& Round() { return Game().CurrentRound(); }
    static std::string Hand(int h) { return "GameTable/PlayerHand" + std::to_string(h); }
    int32_t Purse() const { return CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll; }

    mutable engine::TestRuntime rt;
    GameTableView* table = nullptr;
};

} // namespace holdem::tablekit

#pragma once
#include <chrono>
#include <cstdint>

#include "engine/core/Component.h"
#include "flow/GameState.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace holdem {

// The strip at the top of the table: the money caption, the score container and the match clock,
// which it also writes back into the game state's remaining seconds. The clock runs in Showdown only,
// ends on 0:00 and never shows a negative time.
class HeaderView : public engine::Component {
public:
    GameState* GameStateSync = nullptr;
    engine::Text* PurseHeaderTxt = nullptr;
    engine::GameObject* ScoreContainer = nullptr;
    engine::Text* TimerAmountTxt = nullptr;

    void ShowCanvas(bool showIt = true);
    void OnGameStateChange(GameState::HandState state);
    int32_t SecondsRemaining() const { return _secondsRemaining; }

protected:
    void OnCreate() override;
    void OnUpdate(float dt) override;

private:
    void DisplayTime();
    void SetTimeRemaining(int32_t minutes, int32_t seconds);

    int32_t _secondsRemaining = -1;
    std::chrono::system_clock::time_point _destTime{};
    int32_t lastSetMinutes = 0;
    int32_t lastSetSeconds = 0;
    bool _written = false;
    engine::CanvasGroup* _canvasGroup = nullptr;
};

} // namespace holdem

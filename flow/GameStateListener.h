#pragma once
#include <cstdint>

#include "engine/core/Signal.h"
#include "flow/BaseListener.h"
#include "flow/GameState.h"

namespace holdem {

// Hears the game state while enabled and hands each notification to the
// handlers bound in the scene. Amounts are full values, never deltas.
class GameStateListener : public BaseListener<GameState, GameStateListener> {
public:
    engine::Signal<GameState::HandState> GameStateObserver;
    engine::Signal<int32_t> PurseChangeObserver;
    engine::Signal<int32_t> BoosterChangeObserver;
    engine::Signal<int32_t> ScoreChangeObserver;

    void OnGameStateChangeEvent(GameState::HandState state);
    void OnPurseChangeEvent(int32_t purse);
    void OnBoosterChangeEvent(int32_t boosters);
    void OnScoreChangeEvent(int32_t score);
};

} // namespace holdem

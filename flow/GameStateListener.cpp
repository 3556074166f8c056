/*
 * Passes each game state notification straight to the signal of its kind and keeps no copy, so the
 * bound handlers run inside the raise.
 */
#include "flow/GameStateListener.h"

namespace holdem {

void GameStateListener::OnGameStateChangeEvent(GameState::HandState state) { GameStateObserver.Invoke(state); }
void GameStateListener::OnPurseChangeEvent(int32_t purse) { PurseChangeObserver.Invoke(purse); }
void GameStateListener::OnBoosterChangeEvent(int32_t boosters) { BoosterChangeObserver.Invoke(boosters); }
void GameStateListener::OnScoreChangeEvent(int32_t score) { ScoreChangeObserver.Invoke(score); }

} // namespace holdem

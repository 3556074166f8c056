/*
 * Clears its ante stakes when asked and ignores every betting stage.
 */
#include "bots/Bot_NoPlay.h"

namespace holdem {

Bot_NoPlay::Bot_NoPlay(GameState& gameState) : Bot_Base(gameState) { Name = "NoPlay"; }

void Bot_NoPlay::Ante() { ClearAnteStakes(); }

void Bot_NoPlay::PlayAllHands(int32_t) {}

} // namespace holdem

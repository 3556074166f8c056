#pragma once
#include "platform/tournament/TournamentMatchDelegate.h"

namespace holdem {

// Moves the game between the menu and the table as the tournament platform
// begins a match or closes. The main menu makes one for every Showdown launch.
class MatchDelegate final : public platform::TournamentMatchDelegate {
public:
    // Keeps the match info for the table (a new Showdown game applies it), then loads "GameTable".
    void OnMatchWillBegin(const platform::MatchInfo* matchInfo) override;
    // Back to "MainMenu".
    void OnTournamentPlatformWillExit() override;
};

} // namespace holdem

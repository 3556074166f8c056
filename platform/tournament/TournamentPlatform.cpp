#include "platform/tournament/TournamentPlatform.h"

namespace platform {

namespace {
TournamentPlatform* g_current = nullptr;
} // namespace

TournamentPlatform* CurrentTournamentPlatform() { return g_current; }

TournamentPlatform* SetCurrentTournamentPlatform(TournamentPlatform* platform) {
    TournamentPlatform* previous = g_current;
    g_current = platform;
    return previous;
}

bool IsTournamentMatchInProgress() { return g_current != nullptr && g_current->IsMatchInProgress(); }

} // namespace platform

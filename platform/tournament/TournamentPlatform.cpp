/*
 * Keeps the installed platform in one global pointer and supplies the fallback behaviour of a
 * platform without screens.
 */
#include "platform/tournament/TournamentPlatform.h"

#include "engine/core/Log.h"

namespace platform {

void TournamentPlatform::LaunchPlatform(std::shared_ptr<TournamentMatchDelegate> matchDelegate) {
    engine::Log::Warning("Tournament platform has no screens to launch");
    // Answers before returning, so the launch does not leave its caller waiting.
    if (matchDelegate) matchDelegate->OnTournamentPlatformWillExit();
}

void TournamentPlatform::ReportFinalScore(int32_t score) {
    engine::Log::Warning("Tournament platform ignored a final score of " + std::to_string(score));
}

namespace {
// Not owned: a platform must be removed from here before it is destroyed, as LocalTournament's
// destructor does.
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

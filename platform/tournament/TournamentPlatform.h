#pragma once
#include <cstdint>
#include <memory>

#include "platform/tournament/TournamentMatchDelegate.h"

namespace platform {

// The outside tournament service as the game sees it. While a match is in
// progress it supplies the shuffle's random values, so every entrant of a
// match gets the same deals.
class TournamentPlatform {
public:
    virtual ~TournamentPlatform() = default;
    virtual bool IsMatchInProgress() const = 0;
    // A uniform value in [0, 1], both ends included; one per call, in call order.
    virtual float RandomValue() = 0;

    // Shows the platform's own screens; the platform then begins a match or
    // exits through `matchDelegate`, which it keeps until then. A platform
    // without screens exits at once.
    virtual void LaunchPlatform(std::shared_ptr<TournamentMatchDelegate> matchDelegate);
    // Reports the final score of the match in progress, which ends it. Ignored
    // (with a warning) when no match is in progress.
    virtual void ReportFinalScore(int32_t score);
};

// The installed platform, or nullptr when none is (then no match is ever in progress).
TournamentPlatform* CurrentTournamentPlatform();
// Installs `platform` (nullptr removes it) and returns what was installed before.
TournamentPlatform* SetCurrentTournamentPlatform(TournamentPlatform* platform);
// True only when a platform is installed and reports a match in progress.
bool IsTournamentMatchInProgress();

} // namespace platform

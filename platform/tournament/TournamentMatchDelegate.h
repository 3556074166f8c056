#pragma once
#include "platform/tournament/MatchInfo.h"

namespace platform {

// What the tournament platform calls back while its screens are up: either a
// match begins (the platform hands over its match info) or the player leaves
// the platform without playing.
class TournamentMatchDelegate {
public:
    virtual ~TournamentMatchDelegate() = default;
    // `matchInfo` may be null when the platform has nothing to describe.
    virtual void OnMatchWillBegin(const MatchInfo* matchInfo) = 0;
    virtual void OnTournamentPlatformWillExit() = 0;
};

} // namespace platform

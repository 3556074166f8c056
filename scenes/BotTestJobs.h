#pragma once
#include <cstdint>
#include <functional>

#include "scenes/BotTestRun.h"

namespace holdem {

// A bot test run spread over worker processes. The game keeps process-wide state (the static
// holders, the current random source), so each worker is a process of its own with its own
// headless runtime and table scene. The workers take blocks of matches from a shared counter
// until none are left; every match deals from its own seeded generator, so which worker plays
// it changes nothing, and the workers' totals add up to exactly what one process gives.
// A SideHustle run stays on one worker: each round starts from the purses the last one left,
// and the bots at the table change each other's cards, so no round can be played apart.
class BotTestJobs {
public:
    static constexpr int32_t MaxJobs = 1024;

    // Plays the run on `jobs` workers (1 plays in this process). `progress` sees the matches
    // (or rounds) done over all workers, a few times a second; `stop` is asked as often, and once
    // it answers true every worker ends after its match in play and the result is partial.
    // Outside a terminal's Ctrl-C (which reaches every worker itself) the workers are told.
    static BotTestRun::Result Run(const BotTestRun::Options& options, int32_t jobs,
                                  const std::function<void(const BotTestRun::Progress&)>& progress = {},
                                  const std::function<bool()>& stop = {});

    // How many matches a worker takes at a time: small enough that the workers end close
    // together, large enough that taking a block costs nothing beside playing it.
    static int64_t BlockSize(int64_t matches, int32_t jobs);
};

} // namespace holdem

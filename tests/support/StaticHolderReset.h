#pragma once
#include "flow/StaticHolders.h"

namespace holdem {

// For game test fixtures: every static holder starts and ends the test in its start-of-run state.
// Declare it before the fixture's runtime so the reset on the way out runs after the runtime is gone.
struct StaticHolderReset {
    StaticHolderReset() { ResetStaticHolders(); }
    ~StaticHolderReset() { ResetStaticHolders(); }
    StaticHolderReset(const StaticHolderReset&) = delete;
    StaticHolderReset& operator=(const StaticHolderReset&) = delete;
};

} // namespace holdem

/*
 * Finds and sets match parameters by scanning an ordered list.
 */
#include "platform/tournament/MatchInfo.h"

namespace platform {

const std::string* MatchInfo::FindGameParam(std::string_view key) const {
    for (const auto& [k, v] : GameParams) {
        // Points into GameParams, so appending a new key later may invalidate it.
        if (k == key) return &v;
    }
    return nullptr;
}

void MatchInfo::SetGameParam(std::string key, std::string value) {
    for (auto& [k, v] : GameParams) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    GameParams.emplace_back(std::move(key), std::move(value));
}

} // namespace platform

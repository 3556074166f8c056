#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One entrant of a tournament match. The platform may leave the name or id unset.
struct MatchPlayer {
    std::optional<std::string> DisplayName;
    std::optional<uint64_t> Id;
    bool IsCurrentPlayer = false;
};

// The tournament platform's description of the match being played.
struct MatchInfo {
    std::vector<MatchPlayer> Players;
    // Key to text value, kept in the order the platform supplied them so listings are stable.
    std::vector<std::pair<std::string, std::string>> GameParams;
    uint64_t Id = 0;
    std::string Name;
    // Unset when the platform did not say; reporting then leaves the fee out.
    std::optional<bool> IsCash;
    std::optional<float> EntryCash;
    std::optional<int32_t> EntryPoints;

    // The value for `key`, or nullptr when the match has no such parameter.
    const std::string* FindGameParam(std::string_view key) const;
    // Replaces the value of an existing key in place, or appends a new entry.
    void SetGameParam(std::string key, std::string value);
};

} // namespace platform

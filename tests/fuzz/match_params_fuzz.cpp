// Feeds arbitrary match info to the game parameters and arbitrary text to the
// tournament file reader. The first part of the input builds a match (players
// and game parameters, "TimeAllotment" often among them); the rest is read as
// a tournament file, and every match read from it is applied too. Checks that
// a value is only ever taken when it is a plain decimal 32-bit number, that
// the current player's id is the first current player's, and that nothing
// the reader accepts breaks the analytics parameters.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "flow/CrossSceneData.h"
#include "platform/tournament/LocalTournament.h"
#include "rules/DownloadableSettings.h"
#include "services/analytics/AnalyticsModel.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "match_params_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// The strict reading: optional white space, an optional sign, decimal digits,
// optional white space, and the value within 32 bits.
std::optional<int32_t> StrictInt32(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > int64_t{1} << 32) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<bool> StrictBool(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    auto equals = [&](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            const char c = (s[i] >= 'A' && s[i] <= 'Z') ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

void CheckMatch(const platform::MatchInfo& info) {
    for (const auto& [key, value] : info.GameParams) {
        const int32_t got = holdem::DownloadableSettings::GetMatchInt(info, key, 4242);
        const std::string& first = *info.FindGameParam(key);
        const std::optional<int32_t> expected = StrictInt32(first);
        if (got != expected.value_or(4242)) Fail("GetMatchInt disagrees", first);
        const bool flag = holdem::DownloadableSettings::GetMatchBool(info, key, true);
        if (flag != StrictBool(first).value_or(true)) Fail("GetMatchBool disagrees", first);
    }
    if (info.FindGameParam("NoSuchKey") == nullptr &&
        holdem::DownloadableSettings::GetMatchInt(info, "NoSuchKey", 7) != 7) {
        Fail("absent key", "");
    }

    holdem::CrossSceneData::MatchInfo = info;
    holdem::DownloadableSettings settings;
    settings.TimeAllotment = 300;
    settings.ApplyMatchInfo();
    const std::string* time = info.FindGameParam("TimeAllotment");
    const std::optional<int32_t> parsed = time != nullptr ? StrictInt32(*time) : std::nullopt;
    const int32_t expectedTime =
        parsed && *parsed >= 0 && *parsed <= holdem::DownloadableSettings::AtUpperBounds().TimeAllotment ? *parsed : 300;
    if (settings.TimeAllotment != expectedTime) Fail("TimeAllotment", time != nullptr ? *time : "");

    uint64_t expectedId = 0;
    for (const auto& player : info.Players) {
        if (!player.IsCurrentPlayer) continue;
        expectedId = player.Id.value_or(0);
        break;
    }
    if (settings.PlayerId != expectedId) Fail("PlayerId", info.Name);

    const platform::AnalyticsParams params = holdem::AnalyticsModel::MatchParams(info, 1);
    if (params.size() < 5 || params.size() > 6) Fail("analytics parameter count", info.Name);
    if (holdem::AnalyticsModel::GetPlayerName(info).empty()) Fail("empty player name", info.Name);
    holdem::CrossSceneData::MatchInfo.reset();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The log is kept off stderr, and emptied for every input.
    fuzz_files::Sink().Clear();

    FuzzedDataProvider in(data, size);
    platform::MatchInfo info;
    info.Id = in.ConsumeIntegral<uint64_t>();
    const int players = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < players; ++i) {
        platform::MatchPlayer player;
        if (in.ConsumeBool()) player.DisplayName = in.ConsumeRandomLengthString(16);
        if (in.ConsumeBool()) player.Id = in.ConsumeIntegral<uint64_t>();
        player.IsCurrentPlayer = in.ConsumeBool();
        info.Players.push_back(std::move(player));
    }
    const int params = in.ConsumeIntegralInRange(0, 6);
    for (int i = 0; i < params; ++i) {
        std::string key = in.ConsumeBool() ? "TimeAllotment" : in.ConsumeRandomLengthString(12);
        info.GameParams.emplace_back(std::move(key), in.ConsumeRandomLengthString(24));
    }
    if (in.ConsumeBool()) info.IsCash = in.ConsumeBool();
    if (in.ConsumeBool()) info.EntryCash = in.ConsumeFloatingPoint<float>();
    if (in.ConsumeBool()) info.EntryPoints = in.ConsumeIntegral<int32_t>();
    CheckMatch(info);

    const std::string text = in.ConsumeRemainingBytesAsString();
    std::string error;
    for (const auto& match : platform::LocalTournament::ParseMatchFile(text, &error)) {
        if (!error.empty()) Fail("matches read from a file reported as unreadable", error);
        CheckMatch(match.Info);
    }
    return 0;
}

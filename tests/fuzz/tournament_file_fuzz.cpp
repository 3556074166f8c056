// Lays arbitrary bytes down as the tournament file and plays the platform through it: launch, list the
// matches, begin the first, draw its random values, report a score. Checks that nothing throws or hangs,
// that the same file always gives the same matches and the same deals, that random values stay in [0, 1],
// and that the reported score reaches the history file whole.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/OutsideFile.h"
#include "platform/tournament/LocalTournament.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

using namespace fuzz_files;

struct Delegate final : platform::TournamentMatchDelegate {
    int begins = 0;
    int exits = 0;
    void OnMatchWillBegin(const platform::MatchInfo*) override { ++begins; }
    void OnTournamentPlatformWillExit() override { ++exits; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sink().Clear();
    const fs::path& dir = FreshDirectory("tournament-fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Put(dir / "tournament.json", text);

    platform::LocalTournament tournament(platform::LocalTournament::OptionsIn(dir));
    Check(Get(dir / "tournament.json") == text, "the match file is only read");
    const auto matches = tournament.AvailableMatches();
    const auto again = platform::LocalTournament::ParseMatchFile(text);
    Check(matches.size() == again.size(), "the same file gives the same matches");

    auto delegate = std::make_shared<Delegate>();
    tournament.LaunchPlatform(delegate);
    const bool begun = tournament.BeginMatch(0);
    Check(begun == !matches.empty(), "the first match begins when there is one");
    if (!begun) return 0;
    Check(delegate->begins == 1 && tournament.IsMatchInProgress(), "one begin");
    float first[4];
    for (float& v : first) {
        v = tournament.RandomValue();
        Check(v >= 0.0f && v <= 1.0f, "random values in [0, 1]");
    }
    const int32_t score = static_cast<int32_t>(size) - 1000;
    tournament.ReportFinalScore(score);
    Check(!tournament.IsMatchInProgress(), "the report ends the match");

    nlohmann::json history;
    std::string error;
    Check(engine::OutsideFile::ParseJson(Get(dir / "tournament_history.json"), history, error), "history parses");
    Check(history.is_object() && history["Results"].is_array() && history["Results"].size() == 1,
          "one result stored");
    Check(history["Results"][0]["Score"] == score, "the score stored as reported");

    // The same match deals the same cards again.
    tournament.LaunchPlatform(delegate);
    Check(tournament.BeginMatch(0), "the match begins again");
    for (float v : first) Check(tournament.RandomValue() == v, "the same match gives the same values");
    return 0;
}

// Lays arbitrary bytes down as the tournament history and reports a result on top of it. Checks that a
// history of the expected shape is kept and extended, that anything else is moved aside byte for byte
// without replacing a copy kept earlier, and that the written history always reads back with the new result.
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
    void OnMatchWillBegin(const platform::MatchInfo*) override {}
    void OnTournamentPlatformWillExit() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sink().Clear();
    const fs::path& dir = FreshDirectory("history-fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / "tournament_history.json";
    Put(file, text);
    Put(dir / "tournament_history.json.corrupt", "kept from before");

    nlohmann::json parsed;
    std::string error;
    const bool good = engine::OutsideFile::ParseJson(text, parsed, error) && parsed.is_object() &&
                      (!parsed.contains("Results") || parsed["Results"].is_array());
    const size_t before = good && parsed.contains("Results") ? parsed["Results"].size() : 0;

    platform::LocalTournament tournament(platform::LocalTournament::OptionsIn(dir));
    Check(tournament.History().size() == before, "a good history is kept whole");
    Check(Get(dir / "tournament_history.json.corrupt") == "kept from before", "an earlier copy is never replaced");
    if (!good) {
        Check(Sink().errors > 0, "a bad history is reported");
        Check(!fs::exists(file), "a bad history is moved aside");
        Check(Get(dir / "tournament_history.json.corrupt-1") == text, "its bytes are kept");
    }

    tournament.LaunchPlatform(std::make_shared<Delegate>());
    Check(tournament.BeginMatch(0), "the sample match begins");
    tournament.ReportFinalScore(77);
    nlohmann::json written;
    Check(engine::OutsideFile::ParseJson(Get(file), written, error), "the written history parses");
    Check(written["Results"].is_array() && written["Results"].size() == before + 1, "the result is added");
    Check(written["Results"][before]["Score"] == 77, "the score stored as reported");

    platform::LocalTournament reopened(platform::LocalTournament::OptionsIn(dir));
    Check(reopened.History().size() == before + 1, "the written history reads back");
    return 0;
}

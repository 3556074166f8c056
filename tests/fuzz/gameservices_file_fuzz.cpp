// Lays arbitrary bytes down as the game services file, signs in and reports a score and some progress on
// top of it. Checks that stored counts are never negative, percentages stay within 0-100, a stored best is
// never replaced by a smaller score, a malformed file is moved aside byte for byte (never over an earlier
// copy), and what is written reads back as the provider left it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/OutsideFile.h"
#include "platform/gameservices/LocalGameServices.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

using namespace fuzz_files;

void CheckValues(const platform::LocalGameServices& services, const nlohmann::json& data) {
    for (const char* section : {"Leaderboards", "Achievements"}) {
        if (!data.contains(section) || !data[section].is_object()) continue;
        for (const auto& [id, entry] : data[section].items()) {
            Check(services.ScoreCount(id) >= 0, "counts are never negative");
            const double percent = services.Achievement(id).PercentComplete;
            Check(percent >= 0.0 && percent <= 100.0, "percentages within 0-100");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Sink().Clear();
    const fs::path& dir = FreshDirectory("gameservices-fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / "gameservices.json";
    Put(file, text);
    Put(dir / "gameservices.json.corrupt", "kept from before");

    platform::LocalGameServices::Options options = platform::LocalGameServices::OptionsIn(dir);
    platform::LocalGameServices services(options);
    Check(Get(dir / "gameservices.json.corrupt") == "kept from before", "an earlier copy is never replaced");
    const bool movedAside = !fs::exists(file);
    if (movedAside) Check(Get(dir / "gameservices.json.corrupt-1") == text, "a bad file's bytes are kept");
    else Check(Get(file) == text, "a good file is only read");

    nlohmann::json stored;
    std::string error;
    if (!movedAside) {
        Check(engine::OutsideFile::ParseJson(text, stored, error), "a kept file parses");
        CheckValues(services, stored);
    }

    // A board the file names, if any, else a new one.
    std::string board = "fuzz";
    if (stored.is_object() && stored.contains("Leaderboards") && stored["Leaderboards"].is_object() &&
        !stored["Leaderboards"].empty())
        board = stored["Leaderboards"].begin().key();
    if (board.empty()) board = "fuzz"; // a report needs a board id
    const int64_t bestBefore = services.BestScore(board);
    const int64_t countBefore = services.ScoreCount(board);
    const int64_t score = static_cast<int64_t>(size) - 500;

    services.Authenticate({});
    services.Update();
    Check(services.IsSignedIn(), "signed in");
    services.ReportScore(score, board, {});
    services.ReportProgress("fuzz", static_cast<double>(size % 150), {});
    services.Update();
    Check(services.ScoreCount(board) == (countBefore == INT64_MAX ? countBefore : countBefore + 1),
          "each report counts once");
    Check(services.BestScore(board) == (countBefore == 0 ? score : std::max(bestBefore, score)),
          "the best score is kept");
    Check(services.Achievement("fuzz").PercentComplete <= 100.0, "progress within 0-100");

    nlohmann::json written;
    Check(engine::OutsideFile::ParseJson(Get(file), written, error), "the written file parses");
    platform::LocalGameServices reopened(options);
    Check(fs::exists(file), "the written file is never moved aside");
    Check(reopened.BestScore(board) == services.BestScore(board), "the best score reads back");
    Check(reopened.ScoreCount(board) == services.ScoreCount(board), "the count reads back");
    CheckValues(reopened, written);
    return 0;
}

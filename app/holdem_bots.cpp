// holdem-bots: plays bot test matches headless on the real table scene, as fast
// as the machine allows, and prints the leaderboard.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "flow/StaticHolders.h"
#include "scenes/BotTestRun.h"

namespace {

using holdem::BotTestRun;

void ShowProgress(const BotTestRun::Progress& p, const char* unit) {
    const double rate = p.Seconds > 0 ? static_cast<double>(p.Done) / p.Seconds : 0.0;
    const double left = rate > 0 ? static_cast<double>(p.Total - p.Done) / rate : 0.0;
    std::fprintf(stderr, "\r%lld/%lld %s, %.0f %s/s, %.1f s left   ", static_cast<long long>(p.Done),
                 static_cast<long long>(p.Total), unit, rate, unit, left);
    std::fflush(stderr);
}

} // namespace

int main(int argc, char** argv) {
    holdem::ResetStaticHolders();
    CLI::App app{"Plays bot matches on the table scene and ranks the bots by matches won."};
    int32_t matches = 5000;
    int32_t randomBots = 3;
    std::string mode = "showdown";
    std::optional<int64_t> rounds;
    std::optional<uint64_t> seed;
    bool json = false;
    app.add_option("--matches", matches, "Matches to play (Showdown)")->check(CLI::Range(1, 10000000));
    app.add_option("--random-bots", randomBots, "Random bots besides Risky and ScaredyBot")->check(CLI::Range(0, 1000));
    app.add_option("--mode", mode, "showdown or sidehustle")->check(CLI::IsMember({"showdown", "sidehustle"}));
    app.add_option("--rounds", rounds, "Rounds to play (sidehustle only; its matches never end)")
        ->check(CLI::Range(int64_t{1}, int64_t{1000000000}));
    app.add_option("--seed", seed, "Random seed: the same seed gives the same leaderboard");
    app.add_flag("--json", json, "Print the result as one JSON object");

    try {
        app.parse(argc, argv);
        if (mode == "sidehustle" && !rounds) throw CLI::ValidationError("--rounds", "is required with --mode sidehustle");
        if (mode == "showdown" && rounds) throw CLI::ValidationError("--rounds", "applies to --mode sidehustle only");
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::cerr << "holdem-bots: " << e.what() << "\n" << "Run with --help for the options.\n";
        return 2;
    }

    BotTestRun::Options options;
    options.Matches = matches;
    options.RandomBots = randomBots;
    options.Mode = mode == "showdown" ? holdem::GameModes::Showdown : holdem::GameModes::SideHustle;
    options.Rounds = rounds.value_or(0);
    options.Seed = seed;

    const bool terminal = isatty(STDERR_FILENO) != 0;
    const char* unit = options.Mode == holdem::GameModes::Showdown ? "matches" : "rounds";
    std::function<void(const BotTestRun::Progress&)> progress;
    if (terminal) progress = [unit](const BotTestRun::Progress& p) { ShowProgress(p, unit); };

    const BotTestRun::Result result = BotTestRun::Run(options, progress);
    if (terminal) std::fprintf(stderr, "\r\033[K");
    if (!result.Error.empty()) {
        std::cerr << "holdem-bots: " << result.Error << "\n";
        return 1;
    }
    if (json) {
        std::cout << BotTestRun::FormatJson(result) << "\n";
    } else {
        std::cout << BotTestRun::FormatTable(result) << BotTestRun::FormatSummary(result) << "\n";
    }
    return 0;
}

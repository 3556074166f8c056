// holdem-bots: plays bot test matches headless on the real table scene, as fast
// as the machine allows, and prints the leaderboard.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/io/ProcessSetup.h"
#include "flow/StaticHolders.h"
#include "scenes/BotTestJobs.h"
#include "scenes/BotTestRun.h"

namespace {

using holdem::BotTestRun;

void ShowProgress(const BotTestRun::Progress& p, const char* unit) {
    // Both divisions are guarded, so the first report, with no time passed or nothing done, shows
    // zeros. With 200 of 1000 done in 4 seconds the rate is 50 per second and 16.0 seconds are
    // left.
    const double rate = p.Seconds > 0 ? static_cast<double>(p.Done) / p.Seconds : 0.0;
    const double left = rate > 0 ? static_cast<double>(p.Total - p.Done) / rate : 0.0;
    // The carriage return rewrites the same terminal line, and the trailing spaces cover what a
    // slightly longer line left behind.
    std::fprintf(stderr, "\r%lld/%lld %s, %.0f %s/s, %.1f s left   ", static_cast<long long>(p.Done),
                 static_cast<long long>(p.Total), unit, rate, unit, left);
    std::fflush(stderr);
}

// Digits only, within 64 bits.
std::optional<uint64_t> ParseSeed(const std::string& text) {
    // Refuses signs, spaces and an empty text before any conversion, so the only failure left for
    // from_chars is a number past 64 bits. "007" is accepted and gives 7.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One worker per core this process may run on.
int32_t CoreCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts only the cores granted to this process: started on 4 cores of a 16
    // core machine, it gives 4. The call can fail, for instance when the machine has more cores
    // than the set can hold, and then the number of cores online is used.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::clamp(CPU_COUNT(&set), 1, holdem::BotTestJobs::MaxJobs);
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure, which the clamp raises to one worker.
    return static_cast<int32_t>(std::clamp<long>(online, 1, holdem::BotTestJobs::MaxJobs));
}

// Written by the signal handler and read by the stop check, so it has the one integer type that
// the language lets a handler write in this way.
volatile sig_atomic_t g_interrupts = 0;

void OnInterrupt(int signal) {
    g_interrupts = g_interrupts + 1;
    // SIGINT and SIGTERM share the count, so one of each also ends the run at once. Restoring the
    // default action and raising the signal again lets the process die by that signal, which its
    // parent can then see.
    if (g_interrupts > 1) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

// Checks the options, runs the matches through BotTestJobs and prints the leaderboard. The exit
// status is 0 for a full run, 1 when the run reports an error, 2 for a bad command line and 130
// for a run that was cut short.
int main(int argc, char** argv) {
    engine::ProcessSetup::AtStart();
    holdem::ResetStaticHolders();
    CLI::App app{"Plays bot matches on the table scene and ranks the bots by matches won."};
    int32_t matches = 5000;
    int32_t randomBots = 3;
    std::string mode = "showdown";
    std::optional<int64_t> rounds;
    std::optional<std::string> seedText;
    const int32_t cores = CoreCount();
    int32_t jobs = cores;
    bool json = false;
    // The totals are 64-bit, so the count itself is the limit: matches are counted in 32 bits.
    app.add_option("--matches", matches, "Matches to play (Showdown), up to 2147483647")
        ->check(CLI::Range(int32_t{1}, std::numeric_limits<int32_t>::max()));
    app.add_option("--random-bots", randomBots, "Random bots besides Risky and ScaredyBot")->check(CLI::Range(0, 1000));
    app.add_option("--mode", mode, "showdown or sidehustle")->check(CLI::IsMember({"showdown", "sidehustle"}));
    app.add_option("--rounds", rounds, "Rounds to play (sidehustle only; its matches never end)")
        ->check(CLI::Range(int64_t{1}, int64_t{1000000000}));
    // Read as text and checked here: a sign, an empty value or a number past 64 bits must not
    // quietly become some other seed.
    app.add_option("--seed", seedText, "Random seed, 0 to 18446744073709551615: the same seed gives the same leaderboard");
    app.add_option("--jobs", jobs,
                   "Worker processes, 1 to 1024 (default: one per core, " + std::to_string(cores) +
                       " here); the result is the same for any number")
        ->check(CLI::Range(1, holdem::BotTestJobs::MaxJobs));
    app.add_flag("--json", json, "Print the result as one JSON object");

    std::optional<uint64_t> seed;
    try {
        app.parse(argc, argv);
        // These rules join two options, so they are checked after parsing. Throwing the parser's
        // own error type sends them through the same message and exit status as a bad value.
        if (mode == "sidehustle" && !rounds) throw CLI::ValidationError("--rounds", "is required with --mode sidehustle");
        if (mode == "showdown" && rounds) throw CLI::ValidationError("--rounds", "applies to --mode sidehustle only");
        if (seedText) {
            seed = ParseSeed(*seedText);
            if (!seed) {
                throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615, got '" +
                                                         *seedText + "'");
            }
        }
    } catch (const CLI::CallForHelp& e) {
        // Help requests derive from ParseError too, so they must be caught before it or asking for
        // help would end with status 2.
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
    // The note appears only when --jobs was typed; the default is often above one and would
    // otherwise trigger it on ordinary runs.
    if (options.Mode == holdem::GameModes::SideHustle && app.count("--jobs") > 0 && jobs > 1) {
        std::cerr << "holdem-bots: a SideHustle run plays on one worker: each round starts from the purses the "
                     "round before left\n";
    }

    const bool terminal = isatty(STDERR_FILENO) != 0;
    const char* unit = options.Mode == holdem::GameModes::Showdown ? "matches" : "rounds";
    std::function<void(const BotTestRun::Progress&)> progress;
    // Left empty when stderr is a file or a pipe, so that logs do not fill with rewritten lines.
    if (terminal) progress = [unit](const BotTestRun::Progress& p) { ShowProgress(p, unit); };

    // Ctrl-C ends the run after the matches in play and prints what was played; a second one
    // ends at once.
    struct sigaction action {};
    // The flags stay zero from the initialiser, so SA_RESTART is off and a blocking system call
    // may return early when a signal arrives, letting the stop check be reached sooner.
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const auto stop = [] { return g_interrupts > 0; };

    const BotTestRun::Result result = holdem::BotTestJobs::Run(options, jobs, progress, stop);
    // Erases the progress line, so the next output starts on a clean one.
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
    // 130 is the shell's convention for a program ended by Ctrl-C, 128 plus signal 2. The partial
    // result has been printed by then, so a script can tell it from a full one by the status.
    return result.Partial ? 130 : 0;
}

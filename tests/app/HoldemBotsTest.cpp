/*
 * Checks the bot tournament at three levels: BotTestRun inside the test process, BotTestJobs
 * splitting a run over jobs, and the holdem-bots program started as a child process. Options go in
 * and a Result with ranked rows comes out, which the tests mostly compare through its table,
 * summary or JSON text. The recurring rule is that a seed fixes the outcome, whether the matches
 * are played in one go, in parts or by several workers. The tests that start the program skip
 * themselves when it does not sit beside the test executable, and they read /proc, so they need
 * Linux.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bots/harness/BotLeaderboardItemView.h"
#include "bots/harness/BotLeaderboardView.h"
#include "bots/harness/BotView.h"
#include "engine/ui/Text.h"
#include "framework/ui/FormatNumber.h"
#include "scenes/BotTestJobs.h"
#include "scenes/BotTestRun.h"

namespace holdem {
namespace {

// Sets just the count and the seed. The mode, the number of random bots and the first match keep
// their defaults, so the five rows expected in the first test depend on those defaults.
BotTestRun::Options Showdown(int32_t matches, uint64_t seed) {
    BotTestRun::Options options;
    options.Matches = matches;
    options.Seed = seed;
    return options;
}

TEST(HoldemBotsTest, TheSameSeedGivesTheSameLeaderboard) {
    const BotTestRun::Result first = BotTestRun::Run(Showdown(2000, 7));
    const BotTestRun::Result second = BotTestRun::Run(Showdown(2000, 7));
    ASSERT_TRUE(first.Error.empty()) << first.Error;
    EXPECT_EQ(first.Matches, 2000);
    ASSERT_EQ(first.Rows.size(), 5u);
    EXPECT_EQ(BotTestRun::FormatTable(first), BotTestRun::FormatTable(second));
    // Wins add up to at least one per match (ties give every tied bot the win).
    int64_t wins = 0;
    for (const auto& row : first.Rows) wins += row.MatchWins;
    EXPECT_GE(wins, 2000);
    // Without this check, a run that ignored its seed would still pass the equality above.
    EXPECT_NE(BotTestRun::FormatTable(first), BotTestRun::FormatTable(BotTestRun::Run(Showdown(2000, 8))));
}

TEST(HoldemBotsTest, TableShowsTheRowsAsTheViewHoldsThem) {
    BotTestRun::Result result;
    result.Matches = 1200;
    result.Seconds = 0.5;
    // A row carries its rank, wins, stakes and gain twice, first as display text and then as
    // numbers. Nothing here derives one from the other, so both halves must be edited together.
    result.Rows.push_back({"1.", "Risky", "1,000", "12,345", "-6", 1, 1000, 12345, -6});
    result.Rows.push_back({"2.", "ScaredyBot", "200", "9", "1,234,567", 2, 200, 9, 1234567});
    // These figures do not fit in 32 bits: 4294967296 is 2^32 and would be cut to 0, and
    // -3000000000 lies below the smallest int32_t. A narrowing anywhere on the way to the JSON
    // would show up in the last two checks.
    result.Rows.push_back({"3.", "Rand1", "3", "4,294,967,296", "-3,000,000,000", 3, 3, 4294967296, -3000000000});
    // Names are aligned left and figures right, with two spaces between columns. The longest
    // stake, at 13 characters, and the longest gain, at 14, fill their columns exactly, so this
    // also pins the widths.
    EXPECT_EQ(BotTestRun::FormatTable(result),
              "Rank  Name        Match wins   Total staked      Total gain\n"
              "  1.  Risky            1,000         12,345              -6\n"
              "  2.  ScaredyBot         200              9       1,234,567\n"
              "  3.  Rand1                3  4,294,967,296  -3,000,000,000\n");
    // The largest uint64_t value; printed as a signed number it would come out as -1. The rate in
    // the summary is 1200 matches / 0.50 s = 2400.
    result.Seed = 18446744073709551615u;
    EXPECT_EQ(BotTestRun::FormatSummary(result), "1200 matches in 0.50 s (2400 matches/s), seed 18446744073709551615");
    const auto json = nlohmann::json::parse(BotTestRun::FormatJson(result));
    EXPECT_EQ(json["matches"], 1200);
    EXPECT_EQ(json["leaderboard"][1]["name"], "ScaredyBot");
    EXPECT_EQ(json["leaderboard"][1]["total_gain"], 1234567);
    EXPECT_EQ(json["leaderboard"][0]["rank"], 1);
    EXPECT_EQ(json["leaderboard"][2]["total_staked"].get<int64_t>(), 4294967296);
    EXPECT_EQ(json["leaderboard"][2]["total_gain"].get<int64_t>(), -3000000000);
}

TEST(HoldemBotsTest, ACampaignRunStopsAfterItsRoundsWithEachBotsRunningTotals) {
    BotTestRun::Options options;
    options.Mode = GameModes::SideHustle;
    options.Rounds = 25;
    options.RandomBots = 2;
    options.Seed = 3;
    const BotTestRun::Result result = BotTestRun::Run(options);
    ASSERT_TRUE(result.Error.empty()) << result.Error;
    EXPECT_EQ(result.Rounds, 25);
    // A campaign is measured in rounds, so its match count stays at zero.
    EXPECT_EQ(result.Matches, 0);
    // The two random bots asked for, plus two that take part besides them.
    ASSERT_EQ(result.Rows.size(), 4u);
    EXPECT_EQ(result.Rows[0].NameText, "Risky");
    EXPECT_GT(result.Rows[0].TotalStaked, 0) << "the bots stake from a new campaign's bankroll";
    EXPECT_NE(BotTestRun::FormatSummary(result).find("25 rounds in"), std::string::npos);
}

// Paid after every round, the bots' campaigns go on: a longer run tells more, and a bot whose
// purse is spent shows as broke with its round.
TEST(HoldemBotsTest, ALongerCampaignRunEndsElsewhereAndShowsWhoWentBroke) {
    BotTestRun::Options options;
    options.Mode = GameModes::SideHustle;
    options.RandomBots = 3;
    options.Seed = 7;
    options.Rounds = 20;
    const BotTestRun::Result shortRun = BotTestRun::Run(options);
    // Everything but the length stays the same between the two runs, so a difference in their
    // tables can come from the extra rounds alone.
    options.Rounds = 2000;
    const BotTestRun::Result longRun = BotTestRun::Run(options);
    ASSERT_TRUE(longRun.Error.empty()) << longRun.Error;
    EXPECT_NE(BotTestRun::FormatTable(shortRun), BotTestRun::FormatTable(longRun));
    bool anyBroke = false;
    const auto json = nlohmann::json::parse(BotTestRun::FormatJson(longRun));
    for (size_t i = 0; i < longRun.Rows.size(); ++i) {
        const BotTestRun::Row& row = longRun.Rows[i];
        EXPECT_EQ(json["leaderboard"][i]["purse"], row.Purse);
        // Zero stands for a bot that never went broke, which the JSON has to give as null and not
        // as round 0.
        if (row.BrokeInRound == 0) {
            EXPECT_TRUE(json["leaderboard"][i]["broke_round"].is_null());
            continue;
        }
        anyBroke = true;
        EXPECT_LE(row.BrokeInRound, 2000);
        EXPECT_EQ(json["leaderboard"][i]["broke_round"], row.BrokeInRound);
        // The table writes the round with thousands separators, so round 1234 is searched for as
        // "round 1,234".
        EXPECT_NE(BotTestRun::FormatTable(longRun).find("round " + FormatNumber::AddCommas(row.BrokeInRound)), std::string::npos);
    }
    // Guards the loop above: if no bot went broke, its checks on the broke round would never have
    // run. Whether one does depends on the seed and length chosen here, so changing either can
    // fail this line.
    EXPECT_TRUE(anyBroke) << BotTestRun::FormatTable(longRun);
}

// The view's board and the leaderboard made from the bots' totals rank alike, so a run split
// over workers prints what the harness view shows for the same matches.
TEST(HoldemBotsTest, TheViewsBoardMatchesTheRankedTotals) {
    // Uses an object instead of the static Run, because the view has to be still there after Play
    // to be compared with the result.
    BotTestRun run(Showdown(300, 11));
    ASSERT_TRUE(run.Error().empty()) << run.Error();
    const BotTestRun::Result result = run.Play();
    const auto& items = run.View()->MatchWinsLeaderboard->LineItems();
    // Stops the test on a mismatch, since the loop indexes both lists with the same counter.
    ASSERT_EQ(items.size(), result.Rows.size());
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->RankTxt->GetText(), result.Rows[i].RankText);
        EXPECT_EQ(items[i]->NameTxt->GetText(), result.Rows[i].NameText);
        EXPECT_EQ(items[i]->MatchWinsTxt->GetText(), result.Rows[i].MatchWinsText);
        EXPECT_EQ(items[i]->TotalStakedTxt->GetText(), result.Rows[i].TotalStakedText);
        EXPECT_EQ(items[i]->TotalGainTxt->GetText(), result.Rows[i].TotalGainText);
    }
}

// Each match deals from its own generator: the matches of a run played in two parts add up to
// the run played at once.
TEST(HoldemBotsTest, MatchesPlayTheSameWhateverWasPlayedBeforeThem) {
    BotTestRun::Options first = Showdown(70, 5);
    BotTestRun::Options second = Showdown(130, 5);
    // The first part plays 70 matches from the start and this one the 130 after them, together the
    // same 200 as the whole run below.
    second.FirstMatch = 70;
    std::vector<BotTestRun::BotTotals> parts = BotTestRun::Run(first).Totals;
    // Adds the second part's totals into the first's; a false return means they could not be
    // combined, and ranking them would be pointless.
    ASSERT_TRUE(BotTestRun::AddTotals(parts, BotTestRun::Run(second).Totals));
    const BotTestRun::Result whole = BotTestRun::Run(Showdown(200, 5));
    // Copies the whole run's result and swaps in rows ranked from the merged parts, so the two
    // tables can differ in nothing but their rows.
    EXPECT_EQ(BotTestRun::FormatTable([&] {
                  BotTestRun::Result merged = whole;
                  merged.Rows = BotTestRun::RankRows(GameModes::Showdown, parts);
                  return merged;
              }()),
              BotTestRun::FormatTable(whole));
}

// The output without the parts that depend on the machine (time and rate).
std::string WithoutTiming(const BotTestRun::Result& result) {
    // Erasing a key that is absent does nothing, so both rate keys can be dropped whichever mode
    // was played. The summary line is left out because it contains the time.
    auto json = nlohmann::json::parse(BotTestRun::FormatJson(result));
    json.erase("seconds");
    json.erase("matches_per_second");
    json.erase("rounds_per_second");
    return BotTestRun::FormatTable(result) + json.dump();
}

TEST(HoldemBotsTest, TheSameSeedGivesTheSameResultForAnyNumberOfJobs) {
    BotTestRun::Options campaign;
    campaign.Mode = GameModes::SideHustle;
    campaign.Rounds = 400;
    campaign.Seed = 9;
    for (const BotTestRun::Options& options : {Showdown(900, 7), campaign}) {
        const BotTestRun::Result one = BotTestJobs::Run(options, 1);
        ASSERT_TRUE(one.Error.empty()) << one.Error;
        EXPECT_FALSE(one.Partial);
        // 900 matches split evenly over 3 jobs but not over 8, so uneven shares are covered as
        // well.
        for (int32_t jobs : {3, 8}) {
            const BotTestRun::Result many = BotTestJobs::Run(options, jobs);
            ASSERT_TRUE(many.Error.empty()) << many.Error;
            EXPECT_EQ(WithoutTiming(many), WithoutTiming(one)) << jobs << " jobs";
        }
    }
}

TEST(HoldemBotsTest, AStoppedRunReportsTheMatchesPlayedInFullAsPartial) {
    for (int32_t jobs : {1, 4}) {
        // Counts how often the run asks whether to stop. With one job the 5001st question is
        // answered yes, with four jobs the second. A run of INT32_MAX matches is far too long to
        // finish before that.
        int calls = 0;
        // Stops once the run is under way (the single process asks every frame, the workers' parent
        // a few times a second).
        const BotTestRun::Result result =
            BotTestJobs::Run(Showdown(INT32_MAX, 3), jobs, {}, [&] { return ++calls > (jobs == 1 ? 5000 : 1); });
        ASSERT_TRUE(result.Error.empty()) << result.Error;
        EXPECT_TRUE(result.Partial);
        EXPECT_GT(result.Matches, 0);
        EXPECT_LT(result.Matches, INT32_MAX);
        int64_t wins = 0;
        for (const auto& row : result.Rows) wins += row.MatchWins;
        EXPECT_GE(wins, result.Matches) << "every match played in full was awarded";
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(BotTestRun::FormatSummary(result).rfind("Partial: stopped after " + std::to_string(result.Matches) +
                                                           " of 2147483647 matches", 0),
                  0u)
            << BotTestRun::FormatSummary(result);
        EXPECT_EQ(nlohmann::json::parse(BotTestRun::FormatJson(result))["partial"], true);
    }
}

// The command line itself, when it was built next to the tests.
std::filesystem::path Binary() {
    // With an error code the lookup does not throw. A failure gives an empty path, which does not
    // exist, so the tests that need the program skip.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / "holdem-bots";
}

// An exit code of -1 means the command could not be started or did not end by a normal exit.
struct Ran {
    int ExitCode = -1;
    std::string Out;
};

// Runs the binary with fixed arguments (no outside text reaches the command line).
Ran RunBinary(const std::string& args) {
    Ran ran;
    // The command goes through the shell, which is why the quotes in arguments such as --seed ''
    // work. Error output is merged in so that callers can look for messages in Out.
    const std::string command = Binary().string() + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ran;
    // The pipe is read to its end before pclose, so the program can write more than a pipe holds
    // without being cut off.
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) ran.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    ran.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(HoldemBotsTest, BadOptionValuesAreRefusedWithExitCodeTwo) {
    if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "holdem-bots not built here";
    // Several values sit just past a limit: 2147483648 is INT32_MAX + 1 and 18446744073709551616
    // is UINT64_MAX + 1. A seed of -1 or ' 7' is there because the C library's number parsing
    // would accept both. The campaign mode without rounds, and rounds without that mode, are
    // refused too.
    for (const char* args : {"--matches abc", "--matches 0", "--matches -5", "--matches 2147483648", "--random-bots -1", "--mode poker",
                             "--mode sidehustle", "--rounds 10", "--seed x", "--seed -1",
                             "--seed 18446744073709551616", "--seed ''", "--seed ' 7'", "--jobs 0", "--jobs -2",
                             "--jobs 1025", "--jobs many", "--frobnicate"}) {
        const Ran ran = RunBinary(args);
        EXPECT_EQ(ran.ExitCode, 2) << args << "\n" << ran.Out;
        EXPECT_NE(ran.Out.find("holdem-bots:"), std::string::npos) << args << "\n" << ran.Out;
    }
    const Ran help = RunBinary("--help");
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--random-bots"), std::string::npos);
}

// The processes whose parent is `pid`.
int ChildCount(pid_t pid) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        // Entries that are not processes, and processes that end during the scan, yield no line
        // here and are passed over.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold spaces, so read from its closing parenthesis.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        // For "42 (a) b) S 7 ..." the last parenthesis is the one after b, so the state reads as S
        // and the parent as 7.
        if (rest >> state >> parent && parent == pid) ++count;
    }
    return count;
}

// Ctrl-C in a terminal reaches the whole process group: every worker ends the match it is
// playing, and the leaderboard of the matches played comes out, marked partial.
TEST(HoldemBotsTest, CtrlCStopsEveryWorkerAndPrintsThePartialLeaderboard) {
    if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "holdem-bots not built here";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    // Built before the fork, so the child has no string to allocate between fork and exec.
    const std::string binary = Binary().string();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Gives the program a process group of its own, so that the signal sent below does not hit
        // the test runner.
        setpgid(0, 0);
        dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        execl(binary.c_str(), "holdem-bots", "--matches", "2000000000", "--jobs", "3", "--seed", "4", "--json",
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the exit handlers and buffered output copied
        // from the test process, which would otherwise run or print twice.
        _exit(127);
    }
    // Done in the parent as well as the child, so the group exists whichever of them runs first.
    // If the child has already called exec this call fails harmlessly, because the child has set
    // its group by then.
    setpgid(pid, pid);
    ::close(out[1]);
    // The workers hold Ctrl-C back from their start until their own handlers are in place, so
    // once all three exist the signal can come.
    int status = 0;
    bool exited = false;
    while (ChildCount(pid) < 3) {
        // Notices a program that ended early; without this check the loop would wait forever for
        // three children.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        sched_yield();
    }
    ASSERT_FALSE(exited) << "holdem-bots ended before its workers started";
    // A negative pid addresses the whole process group, as a terminal does on Ctrl-C.
    ASSERT_EQ(kill(-pid, SIGINT), 0);
    std::string text;
    std::array<char, 4096> buffer{};
    // Reading ends once no process holds the write end, which is why the parent closed its own
    // copy above. An interrupted read is tried again. The output is drained before waitpid, as a
    // program blocked on a full pipe would never exit.
    for (ssize_t n; (n = ::read(out[0], buffer.data(), buffer.size())) != 0;) {
        if (n > 0) text.append(buffer.data(), static_cast<size_t>(n));
        else if (errno != EINTR) break;
    }
    ::close(out[0]);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << text;
    // 130 is 128 + 2, the shell's usual code for SIGINT, but here the program must return it
    // through a normal exit.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(ChildCount(pid), 0) << "no worker is left behind";
    // With exceptions turned off, bad text gives a discarded value, so the next line can show what
    // was printed.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << text;
    EXPECT_EQ(json["partial"], true);
    EXPECT_LT(json["matches"].get<int64_t>(), 2000000000);
    int64_t wins = 0;
    for (const auto& row : json["leaderboard"]) wins += row["match_wins"].get<int64_t>();
    EXPECT_GE(wins, json["matches"].get<int64_t>());
}

TEST(HoldemBotsTest, PrintsTheTableOrOneJsonObject) {
    if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "holdem-bots not built here";
    const Ran table = RunBinary("--seed 7 --matches 50 --random-bots 1");
    ASSERT_EQ(table.ExitCode, 0) << table.Out;
    EXPECT_EQ(table.Out.rfind("Rank  Name", 0), 0u) << table.Out;
    EXPECT_NE(table.Out.find("50 matches in "), std::string::npos) << table.Out;
    const Ran json = RunBinary("--seed 7 --matches 50 --random-bots 1 --json");
    ASSERT_EQ(json.ExitCode, 0) << json.Out;
    // Parsing fails if anything follows the object, so this also proves that no summary line or
    // message is mixed in.
    const auto parsed = nlohmann::json::parse(json.Out);
    EXPECT_EQ(parsed["matches"], 50);
    EXPECT_EQ(parsed["leaderboard"].size(), 3u);
    // Any number of workers prints the same board.
    const Ran split = RunBinary("--seed 7 --matches 50 --random-bots 1 --jobs 3");
    ASSERT_EQ(split.ExitCode, 0) << split.Out;
    // The summary line contains the time taken, so just the text before it is compared.
    EXPECT_EQ(split.Out.substr(0, split.Out.find("50 matches in ")), table.Out.substr(0, table.Out.find("50 matches in ")));
    const Ran campaign = RunBinary("--mode sidehustle --rounds 12 --seed 1");
    ASSERT_EQ(campaign.ExitCode, 0) << campaign.Out;
    EXPECT_NE(campaign.Out.find("Running stakes"), std::string::npos) << campaign.Out;
    EXPECT_NE(campaign.Out.find("12 rounds in "), std::string::npos) << campaign.Out;
}

} // namespace
} // namespace holdem

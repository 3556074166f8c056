#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/FormatNumber.h"
#include "scenes/BotTestRun.h"

namespace holdem {
namespace {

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
    EXPECT_NE(BotTestRun::FormatTable(first), BotTestRun::FormatTable(BotTestRun::Run(Showdown(2000, 8))));
}

TEST(HoldemBotsTest, TableShowsTheRowsAsTheViewHoldsThem) {
    BotTestRun::Result result;
    result.Matches = 1200;
    result.Seconds = 0.5;
    result.Rows.push_back({"1.", "Risky", "1,000", "12,345", "-6", 1, 1000, 12345, -6});
    result.Rows.push_back({"2.", "ScaredyBot", "200", "9", "1,234,567", 2, 200, 9, 1234567});
    result.Rows.push_back({"3.", "Rand1", "3", "4,294,967,296", "-3,000,000,000", 3, 3, 4294967296, -3000000000});
    EXPECT_EQ(BotTestRun::FormatTable(result),
              "Rank  Name        Match wins   Total staked      Total gain\n"
              "  1.  Risky            1,000         12,345              -6\n"
              "  2.  ScaredyBot         200              9       1,234,567\n"
              "  3.  Rand1                3  4,294,967,296  -3,000,000,000\n");
    EXPECT_EQ(BotTestRun::FormatSummary(result), "1200 matches in 0.50 s (2400 matches/s)");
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
    EXPECT_EQ(result.Matches, 0);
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
    options.Rounds = 2000;
    const BotTestRun::Result longRun = BotTestRun::Run(options);
    ASSERT_TRUE(longRun.Error.empty()) << longRun.Error;
    EXPECT_NE(BotTestRun::FormatTable(shortRun), BotTestRun::FormatTable(longRun));
    bool anyBroke = false;
    const auto json = nlohmann::json::parse(BotTestRun::FormatJson(longRun));
    for (size_t i = 0; i < longRun.Rows.size(); ++i) {
        const BotTestRun::Row& row = longRun.Rows[i];
        EXPECT_EQ(json["leaderboard"][i]["purse"], row.Purse);
        if (row.BrokeInRound == 0) {
            EXPECT_TRUE(json["leaderboard"][i]["broke_round"].is_null());
            continue;
        }
        anyBroke = true;
        EXPECT_LE(row.BrokeInRound, 2000);
        EXPECT_EQ(json["leaderboard"][i]["broke_round"], row.BrokeInRound);
        EXPECT_NE(BotTestRun::FormatTable(longRun).find("round " + FormatNumber::AddCommas(row.BrokeInRound)), std::string::npos);
    }
    EXPECT_TRUE(anyBroke) << BotTestRun::FormatTable(longRun);
}

// The command line itself, when it was built next to the tests.
std::filesystem::path Binary() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path() / "holdem-bots";
}

struct Ran {
    int ExitCode = -1;
    std::string Out;
};

// Runs the binary with fixed arguments (no outside text reaches the command line).
Ran RunBinary(const std::string& args) {
    Ran ran;
    const std::string command = Binary().string() + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return ran;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) ran.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    ran.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

TEST(HoldemBotsTest, BadOptionValuesAreRefusedWithExitCodeTwo) {
    if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "holdem-bots not built here";
    for (const char* args : {"--matches abc", "--matches 0", "--matches -5", "--matches 2147483648", "--random-bots -1", "--mode poker",
                             "--mode sidehustle", "--rounds 10", "--seed x", "--seed -1",
                             "--seed 18446744073709551616", "--seed ''", "--seed ' 7'", "--frobnicate"}) {
        const Ran ran = RunBinary(args);
        EXPECT_EQ(ran.ExitCode, 2) << args << "\n" << ran.Out;
        EXPECT_NE(ran.Out.find("holdem-bots:"), std::string::npos) << args << "\n" << ran.Out;
    }
    const Ran help = RunBinary("--help");
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_NE(help.Out.find("--random-bots"), std::string::npos);
}

TEST(HoldemBotsTest, PrintsTheTableOrOneJsonObject) {
    if (!std::filesystem::exists(Binary())) GTEST_SKIP() << "holdem-bots not built here";
    const Ran table = RunBinary("--seed 7 --matches 50 --random-bots 1");
    ASSERT_EQ(table.ExitCode, 0) << table.Out;
    EXPECT_EQ(table.Out.rfind("Rank  Name", 0), 0u) << table.Out;
    EXPECT_NE(table.Out.find("50 matches in "), std::string::npos) << table.Out;
    const Ran json = RunBinary("--seed 7 --matches 50 --random-bots 1 --json");
    ASSERT_EQ(json.ExitCode, 0) << json.Out;
    const auto parsed = nlohmann::json::parse(json.Out);
    EXPECT_EQ(parsed["matches"], 50);
    EXPECT_EQ(parsed["leaderboard"].size(), 3u);
    const Ran campaign = RunBinary("--mode sidehustle --rounds 12 --seed 1");
    ASSERT_EQ(campaign.ExitCode, 0) << campaign.Out;
    EXPECT_NE(campaign.Out.find("Running stakes"), std::string::npos) << campaign.Out;
    EXPECT_NE(campaign.Out.find("12 rounds in "), std::string::npos) << campaign.Out;
}

} // namespace
} // namespace holdem

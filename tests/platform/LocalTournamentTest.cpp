/*
 * Runs LocalTournament against match and history files in a temporary directory, with a recording
 * delegate to see what the game is told. The path under test runs from LaunchPlatform through
 * BeginMatch, which hands the match info to the delegate, to ReportFinalScore, which adds to the
 * history and ends the match. Deals are compared by installing the tournament as the current
 * platform and shuffling real rounds. Several tests build a second tournament over the same
 * directory, so what it knows must have come from the files.
 */
#include "platform/tournament/LocalTournament.h"

#include "engine/core/Log.h"
#include "rules/DownloadableSettings.h"
#include "rules/RoundData.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using engine::LogLevel;
using engine::MemoryLogSink;
using engine::testing_io::ReadText;
using engine::testing_io::TempDir;
using engine::testing_io::WriteText;

// Copies the match info instead of keeping the pointer, so a test can read it after the callback
// has returned. A null info still counts as a begin but leaves Last as it was.
class RecordingDelegate final : public TournamentMatchDelegate {
public:
    void OnMatchWillBegin(const MatchInfo* matchInfo) override {
        ++Begins;
        if (matchInfo != nullptr) Last = *matchInfo;
    }
    void OnTournamentPlatformWillExit() override { ++Exits; }

    int Begins = 0;
    int Exits = 0;
    std::optional<MatchInfo> Last;
};

// Installs the platform for the shuffle and removes it again.
class InstalledPlatform {
public:
    // The setter returns the platform it replaces, which is kept for the destructor. Declare this
    // after the tournament it installs: locals are destroyed in reverse order, so the old platform
    // is back before the tournament goes away.
    explicit InstalledPlatform(TournamentPlatform& p) : _previous(SetCurrentTournamentPlatform(&p)) {}
    ~InstalledPlatform() { SetCurrentTournamentPlatform(_previous); }

private:
    TournamentPlatform* _previous;
};

class LocalTournamentTest : public ::testing::Test {
protected:
    // Tournaments built from separate calls share one directory, and so the same match file and
    // history.
    LocalTournament::Options Options() const { return LocalTournament::OptionsIn(dir.Path()); }

    // The cards of one deal, as text, for comparing deals.
    static std::string Deal() {
        // Settings and round are built anew at each call, so neither object carries anything over
        // from one deal to the next.
        holdem::DownloadableSettings settings;
        holdem::RoundData round(settings);
        round.DealDeck();
        std::string text;
        // The text follows deck order, so the same cards in another order compare as a different
        // deal.
        for (const auto& card : round.Deck) text += card->RankString() + card->SuitString() + " ";
        return text;
    }

    TempDir dir;
    // Created before the test body runs, so it also catches what a tournament logs while it is
    // being constructed.
    MemoryLogSink log;
};

TEST_F(LocalTournamentTest, MissingFileGetsSampleMatchesWhoseInfoIsHandedToTheDelegate) {
    LocalTournament tournament(Options());
    // Nothing has been launched yet, so the constructor alone must have written the sample file.
    ASSERT_TRUE(std::filesystem::exists(dir / "tournament.json"));
    auto delegate = std::make_shared<RecordingDelegate>();

    tournament.LaunchPlatform(delegate);
    EXPECT_TRUE(tournament.IsShowing());
    EXPECT_FALSE(tournament.IsMatchInProgress());
    // The argument is a position in the match list, not an id: position 0 holds the match with id
    // 1001.
    ASSERT_TRUE(tournament.BeginMatch(0));

    EXPECT_TRUE(tournament.IsMatchInProgress());
    EXPECT_FALSE(tournament.IsShowing());
    ASSERT_EQ(delegate->Begins, 1);
    const MatchInfo& info = *delegate->Last;
    EXPECT_EQ(info.Id, 1001u);
    EXPECT_EQ(info.Name, "Practice Showdown");
    EXPECT_EQ(info.IsCash, std::optional<bool>(false));
    EXPECT_EQ(info.EntryPoints, std::optional<int32_t>(0));
    ASSERT_NE(info.FindGameParam("TimeAllotment"), nullptr);
    // Game parameters are held as text, so the time is compared with "300" and not with a number.
    EXPECT_EQ(*info.FindGameParam("TimeAllotment"), "300");
    ASSERT_EQ(info.Players.size(), 2u);
    EXPECT_TRUE(info.Players[0].IsCurrentPlayer);
    EXPECT_FALSE(info.Players[1].IsCurrentPlayer);

    // The sample's match info drives the game parameters like any other.
    holdem::DownloadableSettings settings;
    const std::vector<LocalTournament::LocalMatch> matches = tournament.AvailableMatches();
    ASSERT_EQ(matches.size(), 2u);
    // The fallback of 0 differs from 240, so this passes only if the parameter was found and
    // turned into a number.
    EXPECT_EQ(holdem::DownloadableSettings::GetMatchInt(matches[1].Info, "TimeAllotment", 0), 240);
    EXPECT_EQ(matches[1].Info.EntryCash, std::optional<float>(1.5f));
}

TEST_F(LocalTournamentTest, TheSameMatchAlwaysDealsTheSameCards) {
    auto delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::string> firstDeals;
    // A new tournament is built on every pass, and the passes start with 0, 1 and 2 reported
    // results.
    for (int run = 0; run < 3; ++run) {
        LocalTournament tournament(Options());
        InstalledPlatform installed(tournament);
        tournament.LaunchPlatform(delegate);
        // Match 1 is the sample's cash match. Match 0 would not do here, because it is a practice
        // match and its deals change with the history.
        ASSERT_TRUE(tournament.BeginMatch(1));
        std::vector<std::string> deals = {Deal(), Deal(), Deal()};
        EXPECT_NE(deals[0], deals[1]) << "each round of a match is a new deal";
        if (run == 0) firstDeals = deals;
        else EXPECT_EQ(deals, firstDeals) << "play " << run;
        tournament.ReportFinalScore(10 + run); // a result in the history changes nothing for a match
    }

    LocalTournament tournament(Options());
    InstalledPlatform installed(tournament);
    tournament.LaunchPlatform(delegate);
    ASSERT_TRUE(tournament.BeginMatch(0));
    EXPECT_NE(Deal(), firstDeals[0]) << "another match deals other cards";
}

TEST_F(LocalTournamentTest, APracticeMatchDealsAfreshAtEachPlayAndTheSameHistoryReplaysTheSame) {
    auto delegate = std::make_shared<RecordingDelegate>();
    // Plays match 0 once with a new tournament and returns its three deals; report decides whether
    // the play adds a result to the history. The checks inside are EXPECT because ASSERT returns
    // without a value, which a lambda returning deals cannot do.
    const auto play = [&](bool report) {
        LocalTournament tournament(Options());
        InstalledPlatform installed(tournament);
        tournament.LaunchPlatform(delegate);
        EXPECT_TRUE(tournament.AvailableMatches()[0].Practice);
        EXPECT_TRUE(tournament.BeginMatch(0));
        std::vector<std::string> deals = {Deal(), Deal(), Deal()};
        if (report) tournament.ReportFinalScore(5);
        return deals;
    };
    const std::vector<std::string> first = play(true);
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Practice match 1001: deal 1, after 0 results in the history"));
    const std::vector<std::string> second = play(false);
    // The first play was reported, so the second finds one result and is deal 2.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Practice match 1001: deal 2, after 1 result in the history"));
    // Compared round by round, since comparing the whole lists would pass if just one round
    // differed.
    for (size_t round = 0; round < 3; ++round) EXPECT_NE(second[round], first[round]) << "round " << round + 1;
    // This play also starts with one result, because the second play added none, so it repeats the
    // second. It then reports, which leaves two results for the play below and gives that one new
    // cards.
    EXPECT_EQ(play(true), second) << "a play that was not reported leaves the next deal as it was";
    EXPECT_NE(play(false), second) << "the third play deals afresh";

    // The same history deals the same: the practice match's first play is the same on a fresh directory.
    std::filesystem::remove(dir / "tournament_history.json");
    // With the history file gone the count is back to 0, the state in which the first play began.
    EXPECT_EQ(play(false), first);
}

TEST_F(LocalTournamentTest, APracticeMatchIsOneTheFileCallsSoElseAFreeOne) {
    // Ids 1 and 2 show that a match without an entry is practice and one costing 50 points is not;
    // id 3 is excluded as a cash match. An explicit flag wins either way: id 4 is free but not
    // practice, id 5 is cash but practice. The text "yes" in id 6 is no boolean, so the free-match
    // rule decides.
    WriteText(dir / "tournament.json", R"({"Matches":[{"Id":1},{"Id":2,"EntryPoints":50},{"Id":3,"IsCash":true},
        {"Id":4,"Practice":false},{"Id":5,"IsCash":true,"Practice":true},{"Id":6,"Practice":"yes"}]})");
    LocalTournament tournament(Options());
    std::vector<bool> practice;
    for (const LocalTournament::LocalMatch& match : tournament.AvailableMatches()) practice.push_back(match.Practice);
    EXPECT_EQ(practice, (std::vector<bool>{true, false, false, false, true, true}));
    // The number in the message is the zero-based position in the list, so Matches[5] is the entry
    // with id 6.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Tournament file: Matches[5].Practice is not true or false; a free match is a practice match"));
}

TEST_F(LocalTournamentTest, APlatformThatGoesAwayUninstallsItself) {
    auto tournament = std::make_unique<LocalTournament>(Options());
    // Installed without InstalledPlatform, so that clearing the current pointer is left to the
    // tournament's own destructor.
    SetCurrentTournamentPlatform(tournament.get());
    tournament.reset();
    EXPECT_EQ(CurrentTournamentPlatform(), nullptr);
    EXPECT_FALSE(IsTournamentMatchInProgress());
}

TEST_F(LocalTournamentTest, SeedInTheFileDecidesTheDealsInsteadOfTheId) {
    // All three entries come to the seed 77: as a number, as text, and through the id when no seed
    // is given. Being free, they are practice matches too, so no score is reported in the loop; a
    // growing history would change their deals.
    WriteText(dir / "tournament.json",
              R"({"Matches":[{"Id":5,"Seed":77},{"Id":6,"Seed":"77"},{"Id":77}]})");
    auto delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::string> deals;
    for (size_t index = 0; index < 3; ++index) {
        LocalTournament tournament(Options());
        InstalledPlatform installed(tournament);
        tournament.LaunchPlatform(delegate);
        ASSERT_TRUE(tournament.BeginMatch(index));
        deals.push_back(Deal());
    }
    EXPECT_EQ(deals[0], deals[1]);
    EXPECT_EQ(deals[0], deals[2]);
}

TEST_F(LocalTournamentTest, FinalScoreIsKeptInTheHistoryAndEndsTheMatch) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto options = Options();
    // A fixed clock makes the ReportedAt text predictable; the check further down expects these
    // seconds written as UTC.
    options.Now = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)); };
    {
        // The scope destroys this tournament before the history is read again, so the later checks
        // depend on what was saved to disk.
        LocalTournament tournament(options);
        tournament.LaunchPlatform(delegate);
        ASSERT_TRUE(tournament.BeginMatch(0));
        tournament.ReportFinalScore(57);
        EXPECT_FALSE(tournament.IsMatchInProgress());
        EXPECT_TRUE(tournament.IsShowing()) << "the platform's screens come back after a match";

        // A second report for the same match is refused, not recorded twice.
        tournament.ReportFinalScore(99);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No tournament match in progress"));
        ASSERT_EQ(tournament.History().size(), 1u);

        // No second launch is needed, since the report brought the platform back to its screens.
        ASSERT_TRUE(tournament.BeginMatch(1));
        tournament.ReportFinalScore(-3);
        EXPECT_TRUE(tournament.Exit());
        EXPECT_EQ(delegate->Exits, 1);
    }

    LocalTournament reopened(options);
    const nlohmann::json& history = reopened.History();
    ASSERT_EQ(history.size(), 2u);
    // Ids are stored as JSON text and scores as JSON numbers. The two kinds never compare equal,
    // so checking against the number 1001 would fail.
    EXPECT_EQ(history[0]["MatchId"], "1001");
    EXPECT_EQ(history[0]["MatchName"], "Practice Showdown");
    EXPECT_EQ(history[0]["PlayerId"], "1");
    EXPECT_EQ(history[0]["PlayerName"], "You");
    EXPECT_EQ(history[0]["Score"], 57);
    EXPECT_EQ(history[0]["ReportedAt"], "2023-11-14T22:13:20Z");
    EXPECT_EQ(history[1]["MatchId"], "2002");
    // A negative score is stored as it is, neither refused nor raised to zero.
    EXPECT_EQ(history[1]["Score"], -3);
}

TEST_F(LocalTournamentTest, HeadlessLaunchBeginsOrExitsAsConfigured) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto options = Options();

    // With no screen presenter set, LaunchPlatform carries out this choice itself, before it
    // returns. One delegate serves all three tournaments, so its counts add up through the test.
    options.Headless = LocalTournament::HeadlessLaunch::BeginFirstMatch;
    LocalTournament begins(options);
    begins.LaunchPlatform(delegate);
    EXPECT_EQ(delegate->Begins, 1);
    EXPECT_TRUE(begins.IsMatchInProgress());

    options.Headless = LocalTournament::HeadlessLaunch::Exit;
    LocalTournament exits(options);
    exits.LaunchPlatform(delegate);
    EXPECT_EQ(delegate->Exits, 1);
    EXPECT_FALSE(exits.IsShowing());

    // A window's screen takes over from the headless choice.
    int shown = 0;
    // The options still say Exit here, so an exit count that stays at 1 proves the presenter was
    // used in its place.
    LocalTournament windowed(options);
    windowed.SetScreenPresenter([&] { ++shown; });
    windowed.LaunchPlatform(delegate);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(delegate->Exits, 1);
}

TEST_F(LocalTournamentTest, MatchesCannotBeginWithoutALaunchOrAMatchInTheFile) {
    auto delegate = std::make_shared<RecordingDelegate>();
    LocalTournament tournament(Options());
    // There is no delegate before a launch, so both calls return false.
    EXPECT_FALSE(tournament.BeginMatch(0));
    EXPECT_FALSE(tournament.Exit());

    tournament.LaunchPlatform(delegate);
    // The sample file has two matches, at positions 0 and 1, so 2 is the first position out of
    // range.
    EXPECT_FALSE(tournament.BeginMatch(2));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tournament file has no match 2"));

    // Overwritten after the launch: BeginMatch reads the file again, so it meets the bad text
    // instead of using matches loaded earlier.
    WriteText(dir / "tournament.json", "{ not json");
    EXPECT_FALSE(tournament.BeginMatch(0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not JSON"));
    // Neither refused begin may reach the delegate, or the game would start a match the platform
    // is not running.
    EXPECT_EQ(delegate->Begins, 0);
    EXPECT_EQ(ReadText(dir / "tournament.json"), "{ not json") << "the player's file is never replaced";

    // Outside a match the platform's value is still a valid draw.
    const float v = tournament.RandomValue();
    // Both ends of the range are allowed, so a caller must cope with exactly 1.0.
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
}

TEST_F(LocalTournamentTest, FileReaderSkipsWhatIsMalformedAndKeepsTheRest) {
    std::string error;
    // A fault in the outer shape gives an empty list and sets the error text, whereas faults
    // inside the list are logged as warnings and the reading goes on.
    EXPECT_TRUE(LocalTournament::ParseMatchFile("[]", &error).empty());
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_TRUE(LocalTournament::ParseMatchFile(R"({"Matches":{}})", &error).empty());
    EXPECT_EQ(error, "no \"Matches\" list");

    // The first three entries are dropped: a number, an object without an id and a negative id.
    // The fourth stays because its id is valid, being the largest unsigned 64-bit value given as
    // text. Its EntryPoints of 5000000000 is above the 32-bit limit of 2147483647, so that field
    // alone is left unset.
    const auto matches = LocalTournament::ParseMatchFile(R"({"Matches":[
        7,
        {"Name":"no id"},
        {"Id":-4},
        {"Id":"18446744073709551615","Name":3,"IsCash":"yes","EntryCash":"free","EntryPoints":5000000000,
         "Players":[{"DisplayName":9,"Id":"x","IsCurrentPlayer":1},"bob",{"DisplayName":null,"Id":12,"IsCurrentPlayer":true}],
         "GameParams":{"TimeAllotment":180,"Fast":true,"Odd":[1],"Mode":"Turbo","TimeAllotment":"90"}}
    ]})");
    ASSERT_EQ(matches.size(), 1u);
    const MatchInfo& info = matches[0].Info;
    EXPECT_EQ(info.Id, 18446744073709551615ull);
    // With no Seed in the entry, the id is used as the seed.
    EXPECT_EQ(matches[0].Seed, info.Id);
    EXPECT_EQ(info.Name, "");
    EXPECT_FALSE(info.IsCash);
    EXPECT_FALSE(info.EntryCash);
    EXPECT_FALSE(info.EntryPoints);
    // The text "bob" is no player object and is dropped, so Players[1] in the result is the third
    // entry in the file. Warnings count file positions instead, which is why "bob" is reported as
    // Players[1].
    ASSERT_EQ(info.Players.size(), 2u);
    EXPECT_FALSE(info.Players[0].DisplayName);
    EXPECT_FALSE(info.Players[0].Id);
    EXPECT_FALSE(info.Players[0].IsCurrentPlayer);
    EXPECT_FALSE(info.Players[1].DisplayName);
    EXPECT_EQ(info.Players[1].Id, std::optional<uint64_t>(12));
    EXPECT_TRUE(info.Players[1].IsCurrentPlayer);
    // Odd is a list and is dropped, and the repeated TimeAllotment counts once, which leaves
    // three. The boolean true becomes the text "True" with a capital.
    ASSERT_EQ(info.GameParams.size(), 3u);
    EXPECT_EQ(*info.FindGameParam("Fast"), "True");
    EXPECT_EQ(*info.FindGameParam("Mode"), "Turbo");
    EXPECT_EQ(info.FindGameParam("Odd"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Matches[2].Id is missing or not a 64-bit id"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Matches[3].Players[1] is not an object"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Matches[3].EntryPoints is not a 32-bit whole number"));
}

TEST_F(LocalTournamentTest, UnreadableHistoryIsMovedAsideNotLost) {
    // Written before the tournament is built, because the history is loaded in the constructor.
    WriteText(dir / "tournament_history.json", "garbage");
    auto delegate = std::make_shared<RecordingDelegate>();
    LocalTournament tournament(Options());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside"));
    EXPECT_EQ(ReadText(dir / "tournament_history.json.corrupt"), "garbage");

    tournament.LaunchPlatform(delegate);
    ASSERT_TRUE(tournament.BeginMatch(0));
    tournament.ReportFinalScore(10);
    // Read through a new tournament, to show that the result reached the file after the bad one
    // was moved.
    EXPECT_EQ(LocalTournament(Options()).History().size(), 1u);
}

TEST_F(LocalTournamentTest, AHistoryOfAnotherShapeIsMovedAsideBeforeTheFirstResultIsWritten) {
    // Valid JSON, but Results is an object where a list is needed, so it is handled like
    // unreadable text.
    const char* text = R"({"Results":{"MatchId":"1001","Score":5}})";
    WriteText(dir / "tournament_history.json", text);
    // The usual name for the moved file is already taken, so the next one gets the suffix -1 and
    // both texts survive.
    WriteText(dir / "tournament_history.json.corrupt", "kept from before");
    LocalTournament tournament(Options());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a list"));
    EXPECT_EQ(ReadText(dir / "tournament_history.json.corrupt-1"), text);
    EXPECT_EQ(ReadText(dir / "tournament_history.json.corrupt"), "kept from before");

    tournament.LaunchPlatform(std::make_shared<RecordingDelegate>());
    ASSERT_TRUE(tournament.BeginMatch(0));
    tournament.ReportFinalScore(10);
    EXPECT_EQ(LocalTournament(Options()).History().size(), 1u);
}

TEST_F(LocalTournamentTest, FilesThatAreNotRegularFilesAreRefusedWithAnError) {
    // A directory stands in place of both files. Construction and launch still go through, and the
    // match list is simply empty.
    std::filesystem::create_directory(dir / "tournament.json");
    std::filesystem::create_directory(dir / "tournament_history.json");
    LocalTournament tournament(Options());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a directory"));
    auto delegate = std::make_shared<RecordingDelegate>();
    tournament.LaunchPlatform(delegate);
    EXPECT_TRUE(tournament.AvailableMatches().empty());
    EXPECT_FALSE(tournament.BeginMatch(0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Tournament file not readable"));
    // Unlike an unreadable history file, a directory is not renamed to a .corrupt name.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "tournament_history.json")) << "left where it is";
}

} // namespace
} // namespace platform

/*
 * Sends leaderboard scores and achievement progress to the platform's game services and keeps a
 * local table of each achievement's goal and award state. A sign-in leads through OnAuth and
 * AfterAuth to LoadAchievements, whose answer is merged into the table before the stored player
 * statistics are reported again. Achievement_Table is keyed by Achieve, and ID_Table maps the
 * provider's ids back to those keys. Init fills the two together, so an id found in one has its
 * entry in the other. They are built on first use and dropped by ResetForNewRun.
 */
#include "services/social/SocialCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "flow/CrossSceneData.h"
#include "platform/gameservices/GameServices.h"
#include "services/analytics/AnalyticsModel.h"

#include <algorithm>
#include <charconv>

namespace holdem {
namespace {

// Shortest text that reads back as the same double: 20 → "20", 12.5 → "12.5".
std::string DoubleText(double value) {
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room. It writes no terminator, which is why the string is built up to result.ptr.
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// One row of the fixed list that Init() turns into achievement models. Max is the value that
// counts as 100 percent and is used as a divisor, so it must not be 0. Incremental lets partial
// progress be sent instead of being held back until the goal is reached.
struct AchievementDef {
    Achieve Key;
    const char* Id;
    int64_t Max;
    bool Incremental;
    const char* Desc;
};

// The provider's console identifiers are opaque; these are the game's own.
constexpr AchievementDef kAchievements[] = {
    {Achieve::SideHustle_HandsWon_Lifetime, "hh_ach_00_hands_won", 50, false, "Number of hands won"},
    {Achieve::SideHustle_HandsPlayed_ActiveHustle, "hh_ach_01_hustle_hands", 1000, false,
     "Number of SideHustle hands played"},
    {Achieve::SideHustle_HighBankroll, "hh_ach_02_high_bankroll", 10000, false, "Peak bankroll in SideHustle"},
    {Achieve::SideHustle_HighestBet, "hh_ach_03_highest_bet", 500, false, "High stakes in a single SideHustle deal"},
    {Achieve::SideHustle_HighestPayout, "hh_ach_04_highest_payout", 1000, false, "Big win in a SideHustle deal"},
    {Achieve::Showdown_NumMatchesPlayed, "hh_ach_05_matches_played", 100, false, "Number of Showdown matches played"},
    {Achieve::Showdown_BestHand_First, "hh_ach_06_best_hand_first", 1, false, ""},
    {Achieve::Showdown_NumBestHands, "hh_ach_07_best_hands", 50, true, ""},
    {Achieve::Trip_First, "hh_ach_08_trip_first", 1, false, ""},
    {Achieve::Straight_First, "hh_ach_09_straight_first", 1, false, ""},
    {Achieve::Flush_First, "hh_ach_10_flush_first", 1, false, ""},
    {Achieve::FullHouse_First, "hh_ach_11_full_house_first", 1, false, ""},
    {Achieve::Quad_First, "hh_ach_12_quad_first", 1, false, ""},
    {Achieve::StraightFlush_First, "hh_ach_13_straight_flush_first", 1, false, ""},
    {Achieve::RoyalFlush_First, "hh_ach_14_royal_flush_first", 1, false, ""},
    {Achieve::Trip_Incremental, "hh_ach_15_trips", 300, true, ""},
    {Achieve::Straight_Incremental, "hh_ach_16_straights", 300, true, ""},
    {Achieve::Flush_Incremental, "hh_ach_17_flushes", 100, true, ""},
    {Achieve::FullHouse_Incremental, "hh_ach_18_full_houses", 50, true, ""},
    {Achieve::Quad_Incremental, "hh_ach_19_quads", 20, true, ""},
    {Achieve::StraightFlush_Incremental, "hh_ach_20_straight_flushes", 5, true, ""},
    {Achieve::RoyalFlush_Incremental, "hh_ach_21_royal_flushes", 2, true, ""},
};

// "Development run inside the editor": the --dev flag of the application.
bool IsDevRun() {
    // With no runtime or no application service the answer is false, and reporting takes the
    // normal path through the provider.
    engine::Runtime* runtime = engine::Runtime::Current();
    const engine::Application* app = runtime != nullptr ? runtime->FindService<engine::Application>() : nullptr;
    return app != nullptr && app->IsDevRun();
}

// Indexed by the number of the Leaderboard value, as _leaderboardIds is. The two arrays must keep
// the same order and length, because LeaderboardScore checks its index against the ids alone.
constexpr const char* kLeaderboardLines[] = {
    "Leaderboard HighBankroll sent: ",
    "Leaderboard SideHustleHandsPlayed sent: ",
    "Leaderboard BigWin sent: ",
};

} // namespace

const char* ToString(Leaderboard board) {
    // Without a default case the compiler can warn about an enumerator left out; a number outside
    // the enum reaches the last return.
    switch (board) {
    case Leaderboard::HighestBankroll: return "HighestBankroll";
    case Leaderboard::NumHandsPlayed: return "NumHandsPlayed";
    case Leaderboard::BiggestWin: return "BiggestWin";
    }
    return "Unknown";
}

const char* ToString(Achieve key) {
    switch (key) {
    case Achieve::SideHustle_HandsWon_Lifetime: return "SideHustle_HandsWon_Lifetime";
    case Achieve::SideHustle_HandsPlayed_ActiveHustle: return "SideHustle_HandsPlayed_ActiveHustle";
    case Achieve::SideHustle_HighBankroll: return "SideHustle_HighBankroll";
    case Achieve::SideHustle_HighestBet: return "SideHustle_HighestBet";
    case Achieve::SideHustle_HighestPayout: return "SideHustle_HighestPayout";
    case Achieve::Showdown_NumMatchesPlayed: return "Showdown_NumMatchesPlayed";
    case Achieve::Showdown_BestHand_First: return "Showdown_BestHand_First";
    case Achieve::Showdown_NumBestHands: return "Showdown_NumBestHands";
    case Achieve::Trip_First: return "Trip_First";
    case Achieve::Straight_First: return "Straight_First";
    case Achieve::Flush_First: return "Flush_First";
    case Achieve::FullHouse_First: return "FullHouse_First";
    case Achieve::Quad_First: return "Quad_First";
    case Achieve::StraightFlush_First: return "StraightFlush_First";
    case Achieve::RoyalFlush_First: return "RoyalFlush_First";
    case Achieve::Trip_Incremental: return "Trip_Incremental";
    case Achieve::Straight_Incremental: return "Straight_Incremental";
    case Achieve::Flush_Incremental: return "Flush_Incremental";
    case Achieve::FullHouse_Incremental: return "FullHouse_Incremental";
    case Achieve::Quad_Incremental: return "Quad_Incremental";
    case Achieve::StraightFlush_Incremental: return "StraightFlush_Incremental";
    case Achieve::RoyalFlush_Incremental: return "RoyalFlush_Incremental";
    }
    // EnumText recognises an unnamed value by this exact word, so the two must change together.
    return "Unknown";
}

// An unknown value is written as its number, so the log line still says which.
static std::string EnumText(Achieve key) {
    const char* name = ToString(key);
    return std::string(name) == "Unknown" ? std::to_string(static_cast<int32_t>(key)) : std::string(name);
}

const std::array<std::string, 3> SocialCtrl::_leaderboardIds = {
    "hh_lb_0_highest_bankroll",
    "hh_lb_1_hands_played",
    "hh_lb_2_biggest_win",
};
// An empty optional means the tables are not built yet, which is what EnsureTables() tests.
std::optional<std::map<Achieve, AchievementModel>> SocialCtrl::Achievement_Table;
std::map<std::string, Achieve> SocialCtrl::ID_Table;

// Turns a current value into a percentage of Max and decides whether it is worth sending. With a
// Max of 50, a value of 20 gives 40 percent: an incremental achievement reports it, while a plain
// one only logs that it was skipped. A value of 60 gives 120, cut to 100, and is sent in both
// cases.
void AchievementModel::ReportProgress(float currentValue) {
    if (IsAwarded) return;
    float p = currentValue * 100.0f / static_cast<float>(Max);
    // The upper bound makes every completion exactly 100.0f, which the equality test for
    // `complete` below relies on.
    p = std::clamp(p, 0.0f, 100.0f);
    PercentComplete = static_cast<double>(p);
    // Awarded only once the provider confirms a completion (see the answer below): a report that failed
    // or was never sent is sent again with the next progress.

    if (!IsIncremental && p < 100.0f && !IsHidden) {
        // Incremental and hidden achievements do not stop here, so their partial progress goes on
        // to the provider.
        engine::Log::Info("Achievement non-incremental progress reporting skipped, partial progress: " +
                          DoubleText(PercentComplete) + "%");
        return;
    }
    if (IsDevRun()) {
        engine::Log::Info("Achievement progress " + Desc + " : " + DoubleText(PercentComplete) + "%");
        return;
    }
    platform::GameServices* services = SocialCtrl::Services();
    if (services == nullptr) {
        engine::Log::Error("Achievement progress reporting failed: " + Desc);
        return;
    }
    // The callback copies the id and the text instead of holding on to this entry, which may be
    // gone when the answer arrives. A confirmed partial report changes nothing; a confirmed
    // completion marks the entry awarded, and later calls for it return at once.
    services->ReportProgress(ID, PercentComplete, [id = ID, desc = Desc, complete = p == 100.0f](bool success) {
        if (!success) {
            engine::Log::Error("Achievement progress reporting failed: " + desc);
            return;
        }
        // The table may have been rebuilt meanwhile (a new run); the entry is found afresh by its id.
        if (!complete || !SocialCtrl::Achievement_Table) return;
        const auto key = SocialCtrl::ID_Table.find(id);
        if (key != SocialCtrl::ID_Table.end()) SocialCtrl::Achievement_Table->at(key->second).IsAwarded = true;
    });
}

platform::GameServices* SocialCtrl::Services() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime != nullptr ? runtime->FindService<platform::GameServices>() : nullptr;
}

bool SocialCtrl::IsSignedIn() {
    platform::GameServices* services = Services();
    return services != nullptr && services->IsSignedIn();
}

void SocialCtrl::Init() {
    // Every entry is made anew, so awards and percentages learned from the provider are forgotten.
    // EnsureTables() therefore calls this only while there is no table.
    ID_Table.clear();
    std::map<Achieve, AchievementModel> table;
    for (const AchievementDef& def : kAchievements) {
        ID_Table[def.Id] = def.Key;
        AchievementModel model;
        model.ID = def.Id;
        model.Desc = def.Desc;
        model.Max = def.Max;
        model.IsIncremental = def.Incremental;
        table.emplace(def.Key, std::move(model));
    }
    Achievement_Table = std::move(table);
}

void SocialCtrl::EnsureTables() {
    if (!Achievement_Table) Init();
}

int64_t SocialCtrl::AchievementScoreRequirement(Achieve key) {
    EnsureTables();
    auto it = Achievement_Table->find(key);
    if (it == Achievement_Table->end()) {
        engine::Log::Error("Achievement not assigned: " + EnumText(key));
        // Answering 1 rather than 0 keeps the result usable as a divisor.
        return 1;
    }
    return it->second.Max;
}

void SocialCtrl::LeaderboardScore(Leaderboard board, int64_t score) {
    // Unlike AchievementProgress, this makes no exception for a dev run: without a sign-in the
    // score is dropped and nothing is logged. Passing the test also means a service exists, so the
    // call on Services() below needs no null check.
    if (!IsSignedIn()) return;
    if (score == 0) return;
    const auto index = static_cast<int32_t>(board);
    // An enum value can carry a number outside its list, so the range is checked before the
    // lookup; the callback then reuses the same index without testing it again.
    if (index < 0 || index >= static_cast<int32_t>(_leaderboardIds.size())) {
        engine::Log::Error("Leaderboard not assigned: " + std::to_string(index));
        return;
    }
    Services()->ReportScore(score, _leaderboardIds[static_cast<size_t>(index)], [board, index, score](bool success) {
        if (success) {
            engine::Log::Info(kLeaderboardLines[index] + std::to_string(score));
        } else {
            engine::Log::Error(std::string("Leaderboard score reporting failed ") + ToString(board));
        }
    });
}

void SocialCtrl::AchievementProgress(Achieve key, int64_t value) {
    // A dev run may go on without a sign-in because ReportProgress() then only logs and never
    // reaches the provider.
    if (!IsDevRun() && !IsSignedIn()) return;
    EnsureTables();
    auto it = Achievement_Table->find(key);
    if (it == Achievement_Table->end()) {
        engine::Log::Error("Achievement not assigned: " + EnumText(key));
        return;
    }
    // A float holds whole numbers exactly up to 16,777,216. The goals in the table end at 10,000,
    // and larger values are cut to 100 percent anyway, so rounding does not change an outcome.
    it->second.ReportProgress(static_cast<float>(value));
}

// The callback is never called, so a caller must not wait for it.
void SocialCtrl::SilentLogin(std::function<void(bool)>) {
    // Sign-in happens only when the player asks for the provider's screens.
}

void SocialCtrl::InteractiveLogin(std::function<void()> callback) {
    platform::GameServices* services = Services();
    // A missing service counts as a failed sign-in: the result is logged, and the callback, which
    // has no parameter to carry a failure, is not called.
    if (services == nullptr) {
        OnAuth(false, callback);
        return;
    }
    services->Authenticate([callback = std::move(callback)](bool result) { OnAuth(result, callback); });
}

// Both OnAuth overloads run this before the caller's callback, so the achievements have already
// been requested when that callback runs.
static void AfterAuth(bool isAuth) {
    engine::Log::Info(std::string("Social auth: ") + (isAuth ? "True" : "False"));
    if (!isAuth) return;
    platform::GameServices* services = SocialCtrl::Services();
    if (services != nullptr && services->HasLocalPlayer()) {
        AnalyticsModel::Analytics_SocialLogin(services->UserName(), services->UserId());
    }
    SocialCtrl::LoadAchievements();
}

void SocialCtrl::OnAuth(bool isAuth, const std::function<void(bool)>& callback) {
    AfterAuth(isAuth);
    if (callback) callback(isAuth);
}

// The callback's type selects the overload: one taking a bool hears of either outcome, this one
// only of success.
void SocialCtrl::OnAuth(bool isAuth, const std::function<void()>& callback) {
    AfterAuth(isAuth);
    if (isAuth && callback) callback();
}

void SocialCtrl::LoadAchievements() {
    platform::GameServices* services = Services();
    if (services == nullptr) {
        // This takes the same path as an empty answer, but ReportStoredProgress() then stops at
        // its sign-in test, since there is no service.
        OnAchievementsLoaded({});
        return;
    }
    services->LoadAchievements([](std::vector<platform::AchievementState> list) { OnAchievementsLoaded(list); });
}

void SocialCtrl::OnAchievementsLoaded(const std::vector<platform::AchievementState>& list) {
    if (list.empty()) {
        engine::Log::Info("No achievements returned");
        // There is nothing to merge, yet the stored progress is still worth sending: the goals
        // come from the fixed list, not from the provider.
        ReportStoredProgress();
        return;
    }
    EnsureTables();
    for (const platform::AchievementState& state : list) {
        auto id = ID_Table.find(state.Id);
        // An id the game does not list is skipped, and an entry the provider leaves out keeps its
        // present state.
        if (id == ID_Table.end()) continue;
        AchievementModel& entry = Achievement_Table->at(id->second);
        // The provider's word replaces the local one, even from awarded back to not awarded, which
        // lets progress be sent again.
        entry.IsAwarded = state.Completed;
        entry.IsHidden = state.Hidden;
        entry.PercentComplete = state.PercentComplete;
    }
    // This has to follow the merge: IsAwarded holds back finished entries, and IsHidden decides
    // whether a partial plain one is sent.
    ReportStoredProgress();
}

void SocialCtrl::ReportStoredProgress() {
    // Before the sign-in every report was dropped, and threshold and first-time achievements are reported
    // only when their statistic moves: without this, a player who signs in late would have to beat a
    // record again to get what was already earned. Entries the provider reported completed send nothing.
    const PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    // The sign-in is required here even in a dev run, so signed-out dev runs do not log this
    // catch-up.
    if (!stats.IsLoaded || !IsSignedIn()) return;
    const auto report = [](Achieve key, int64_t value) {
        if (value > 0) AchievementProgress(key, value);
    };
    // These are present totals and records, not increases, so a second catch-up after another
    // sign-in gives the same percentages instead of adding to them.
    report(Achieve::SideHustle_HandsWon_Lifetime, stats.SideHustleData.HandData.Won);
    report(Achieve::SideHustle_HandsPlayed_ActiveHustle, stats.ActiveSideHustle.HandData.NumHands);
    report(Achieve::SideHustle_HighBankroll, stats.SideHustleData.HighestBankroll);
    report(Achieve::SideHustle_HighestBet, stats.SideHustleData.HighestRisk_SingleHand);
    report(Achieve::SideHustle_HighestPayout, stats.SideHustleData.BiggestWin);
    report(Achieve::Showdown_NumMatchesPlayed, stats.ShowdownData.MatchesPlayed);
    // A hand of the rank in either mode completes its first-time achievement.
    struct FirstOf {
        HandRank Rank;
        Achieve Key;
    };
    static constexpr FirstOf kFirsts[] = {
        {HandRank::Trip, Achieve::Trip_First},           {HandRank::Straight, Achieve::Straight_First},
        {HandRank::Flush, Achieve::Flush_First},         {HandRank::FullHouse, Achieve::FullHouse_First},
        {HandRank::Quad, Achieve::Quad_First},           {HandRank::StraightFlush, Achieve::StraightFlush_First},
        {HandRank::RoyalFlush, Achieve::RoyalFlush_First},
    };
    for (const FirstOf& first : kFirsts) {
        // The rank's number is the index into NumHandTypes. Each mode's array is checked on its
        // own, so one that is too short simply adds no hands. With a goal of 1, two flushes in one
        // mode and none in the other make 200 percent, cut to 100.
        const auto index = static_cast<size_t>(first.Rank);
        int64_t count = 0;
        if (index < stats.SideHustleData.NumHandTypes.size()) count += stats.SideHustleData.NumHandTypes[index];
        if (index < stats.ShowdownData.NumHandTypes.size()) count += stats.ShowdownData.NumHandTypes[index];
        report(first.Key, count);
    }
}

void SocialCtrl::SignOut() {
    // The provider keeps the player signed in for the rest of the run.
}

// After a successful sign-in the screen opens from the callback itself. Calling the Show function again
// would start another sign-in, and again for ever, with a provider that answers "true" yet still reports
// the player signed out.
static void ShowScreenAfterSignIn(platform::GameServices::Screen screen) {
    // A true answer means a service exists, so it is used at once without a null check. The
    // sign-in callback may run later and therefore looks the service up and tests it again.
    if (SocialCtrl::IsSignedIn()) {
        SocialCtrl::Services()->ShowScreen(screen);
        return;
    }
    SocialCtrl::InteractiveLogin([screen] {
        if (platform::GameServices* services = SocialCtrl::Services()) services->ShowScreen(screen);
    });
}

void SocialCtrl::ShowLeaderboardUI() { ShowScreenAfterSignIn(platform::GameServices::Screen::Leaderboards); }

void SocialCtrl::ShowAchievementUI() { ShowScreenAfterSignIn(platform::GameServices::Screen::Achievements); }

void SocialCtrl::ResetForNewRun() {
    // Both tables are dropped together. A report still waiting for its answer then finds no table
    // and changes nothing, unless the next use has already built a new one.
    Achievement_Table.reset();
    ID_Table.clear();
}

} // namespace holdem

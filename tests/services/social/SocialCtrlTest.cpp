/*
 * Tests the static social controller against a local provider whose answers arrive on a later
 * frame. Reported progress is turned into a percentage in a static achievement table and then
 * either sent or kept there, depending on the achievement's kind; an entry counts as awarded once
 * the provider confirms it. Tests read PendingAnswers right after a call to see whether something
 * was sent, run a frame to deliver the answer, and compare the provider's record with the
 * controller's own table. Outside a dev run, reports made before a sign-in are dropped, so most
 * tests begin with SignIn.
 */
#include "services/social/SocialCtrl.h"

#include "engine/io/Application.h"
#include "flow/CrossSceneData.h"
#include "platform/gameservices/JsonFile.h"
#include "platform/gameservices/LocalGameServices.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/StaticHolderReset.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

namespace holdem {
namespace {

using engine::LogLevel;
using platform::GameServices;
using platform::LocalGameServices;

// Some tests swap in another provider, for instance to have it read a prepared file. They must
// then point the provider member at the new object, because the runtime gives up the old one.
class SocialCtrlTest : public ::testing::Test {
protected:
    SocialCtrlTest() {
        LocalGameServices::Options options;
        options.File = dir / "gameservices.json";
        auto services = std::make_unique<LocalGameServices>(options);
        // Taken before the move below; from then on the runtime owns the services and this pointer
        // only observes them.
        provider = services.get();
        provider->SetScreenPresenter([this](GameServices::Screen screen) { screens.push_back(screen); });
        runtime.SetService<GameServices>(std::move(services));
    }

    void SignIn() {
        // The answer comes with the first frame and triggers the request for the achievement list,
        // which takes the second. A failed ASSERT leaves only this helper, not the test that
        // called it.
        SocialCtrl::InteractiveLogin();
        runtime.Frame();
        ASSERT_TRUE(SocialCtrl::IsSignedIn());
        runtime.Frame(); // the achievements list asked for after the sign-in
        runtime.Logs().Clear();
    }
    void SetDevRun(bool dev) {
        engine::Application::Options options;
        options.DevRun = dev;
        runtime.SetService<engine::Application>(std::make_unique<engine::Application>(options));
    }
    // The percentage the provider has stored, as opposed to Entry, which reads the controller's
    // own table. The two differ when progress is kept back. The table must already exist, since it
    // supplies the ID.
    double SentPercent(Achieve key) {
        return provider->Achievement(SocialCtrl::Achievement_Table->at(key).ID).PercentComplete;
    }
    // The table pointer stays empty until something builds it, so call this after a sign-in or a
    // dev-run report.
    const AchievementModel& Entry(Achieve key) { return SocialCtrl::Achievement_Table->at(key); }
    bool Logged(LogLevel level, const std::string& text) { return runtime.Logs().Contains(level, text); }

    StaticHolderReset holders; // first: reset before the runtime is built and after it is gone
    // Declared before the runtime, so the directory is still there when the runtime and its
    // provider are destroyed.
    engine::testing_io::TempDir dir;
    engine::TestRuntime runtime;
    LocalGameServices* provider = nullptr;
    std::vector<GameServices::Screen> screens;
};

TEST_F(SocialCtrlTest, TableHoldsEveryAchievementWithItsKindAndReverseIds) {
    // Asking for a requirement builds the table, so this has to come before the checks on it.
    EXPECT_EQ(SocialCtrl::AchievementScoreRequirement(Achieve::SideHustle_HighBankroll), 10000);
    ASSERT_TRUE(SocialCtrl::Achievement_Table);
    ASSERT_EQ(SocialCtrl::Achievement_Table->size(), 22u);
    ASSERT_EQ(SocialCtrl::ID_Table.size(), 22u);
    for (const auto& [key, entry] : *SocialCtrl::Achievement_Table) {
        // Both tables have 22 entries and every ID leads back to its own key, so no two
        // achievements share an ID.
        EXPECT_EQ(SocialCtrl::ID_Table.at(entry.ID), key);
        EXPECT_FALSE(entry.IsHidden);
        EXPECT_FALSE(entry.IsAwarded);
    }
    EXPECT_EQ(Entry(Achieve::RoyalFlush_Incremental).Max, 2);
    EXPECT_TRUE(Entry(Achieve::Showdown_NumBestHands).IsIncremental);
    EXPECT_FALSE(Entry(Achieve::Trip_First).IsIncremental);
    EXPECT_EQ(Entry(Achieve::SideHustle_HandsWon_Lifetime).Desc, "Number of hands won");
    // A key outside the table gets a requirement of 1 along with the error.
    EXPECT_EQ(SocialCtrl::AchievementScoreRequirement(static_cast<Achieve>(99)), 1);
    EXPECT_TRUE(Logged(LogLevel::Error, "Achievement not assigned: 99"));
}

TEST_F(SocialCtrlTest, SignedOutReportsAreDroppedSilently) {
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HandsWon_Lifetime, 10);
    SocialCtrl::LeaderboardScore(Leaderboard::BiggestWin, 500);
    runtime.Frame();
    EXPECT_FALSE(SocialCtrl::Achievement_Table) << "the table is not even built";
    EXPECT_EQ(provider->ScoreCount(SocialCtrl::_leaderboardIds[2]), 0);
    // Being signed out is a normal state, so the dropped reports leave no trace in the log at any
    // level.
    EXPECT_TRUE(runtime.Logs().Entries().empty());
}

TEST_F(SocialCtrlTest, ThresholdAchievementSkipsPartialProgressThenSendsCompletionOnce) {
    SignIn();
    // The requirement is 50, so 10 hands make 20%. For a threshold achievement that share is kept
    // in the table and not sent.
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HandsWon_Lifetime, 10);
    EXPECT_DOUBLE_EQ(Entry(Achieve::SideHustle_HandsWon_Lifetime).PercentComplete, 20.0);
    EXPECT_TRUE(Logged(LogLevel::Info, "Achievement non-incremental progress reporting skipped, partial progress: 20%"));
    EXPECT_EQ(provider->PendingAnswers(), 0u);

    // 50 of 50 is complete, so this one goes out. The award waits for the answer, which the frame
    // below delivers.
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HandsWon_Lifetime, 50);
    EXPECT_FALSE(Entry(Achieve::SideHustle_HandsWon_Lifetime).IsAwarded) << "not before the provider says so";
    EXPECT_EQ(provider->PendingAnswers(), 1u);
    runtime.Frame();
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::SideHustle_HandsWon_Lifetime), 100.0);
    EXPECT_TRUE(Entry(Achieve::SideHustle_HandsWon_Lifetime).IsAwarded);

    // Once awarded, further progress is not reported again.
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HandsWon_Lifetime, 51);
    EXPECT_EQ(provider->PendingAnswers(), 0u);
}

TEST_F(SocialCtrlTest, ProgressIsScaledClampedAndSentByKind) {
    SignIn();
    struct Step {
        Achieve Key;
        int64_t Value;
        double Sent;       // what the provider holds afterwards
        bool SendsReport;  // whether this report reaches the provider
    };
    // Values are divided by the achievement's maximum and limited to 0 to 100. With a maximum of
    // 2, one royal flush gives 50%; 5 quads give 25%, a maximum of 20. Incremental kinds send
    // partial progress, even the 0% that -5 is limited to, whereas Straight_First at 0 sends
    // nothing. The third royal flush is held back because the second completed it.
    const Step steps[] = {
        {Achieve::Trip_First, 3, 100.0, true},
        {Achieve::RoyalFlush_Incremental, 1, 50.0, true},
        {Achieve::RoyalFlush_Incremental, 2, 100.0, true},
        {Achieve::RoyalFlush_Incremental, 3, 100.0, false},
        {Achieve::Quad_Incremental, -5, 0.0, true},
        {Achieve::Quad_Incremental, 5, 25.0, true},
        {Achieve::Flush_Incremental, 1'000'000, 100.0, true},
        {Achieve::Straight_First, 0, 0.0, false},
    };
    for (const Step& step : steps) {
        SocialCtrl::AchievementProgress(step.Key, step.Value);
        EXPECT_EQ(provider->PendingAnswers(), step.SendsReport ? 1u : 0u) << ToString(step.Key) << " " << step.Value;
        // Delivers the answer within the same round, so the pending count starts at zero for the
        // next step and a completion is already recorded as awarded.
        runtime.Frame();
        EXPECT_DOUBLE_EQ(SentPercent(step.Key), step.Sent) << ToString(step.Key) << " " << step.Value;
    }
    EXPECT_TRUE(Entry(Achieve::Flush_Incremental).IsAwarded);
    EXPECT_FALSE(runtime.Logs().Contains(LogLevel::Error, "failed"));
}

TEST_F(SocialCtrlTest, LeaderboardScoresSkipZeroSendNegativesAndLogTheAnswerOnALaterFrame) {
    SignIn();
    // Zero is skipped, but a negative score counts as a real result and is sent.
    SocialCtrl::LeaderboardScore(Leaderboard::BiggestWin, 0);
    EXPECT_EQ(provider->PendingAnswers(), 0u);

    SocialCtrl::LeaderboardScore(Leaderboard::BiggestWin, -20);
    SocialCtrl::LeaderboardScore(Leaderboard::HighestBankroll, 1500);
    SocialCtrl::LeaderboardScore(Leaderboard::NumHandsPlayed, 12);
    EXPECT_FALSE(Logged(LogLevel::Info, "sent")) << "answers never arrive inside the call";
    runtime.Frame();
    // The success lines use shorter board names than the enum does, such as BigWin for BiggestWin,
    // while the failure line in the next test uses the enum name.
    EXPECT_TRUE(Logged(LogLevel::Info, "Leaderboard BigWin sent: -20"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Leaderboard HighBankroll sent: 1500"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Leaderboard SideHustleHandsPlayed sent: 12"));
    EXPECT_EQ(provider->BestScore(SocialCtrl::_leaderboardIds[static_cast<int>(Leaderboard::BiggestWin)]), -20);

    // 3 matches no board, so the call ends with an error and sends nothing.
    SocialCtrl::LeaderboardScore(static_cast<Leaderboard>(3), 5);
    EXPECT_TRUE(Logged(LogLevel::Error, "Leaderboard not assigned: 3"));
}

// A completion the provider did not take is not awarded, so the next report sends it again.
TEST_F(SocialCtrlTest, ProviderFailuresAreLoggedAndTheCompletionIsSentAgain) {
    SignIn();
    provider->SetFailReports(true);
    SocialCtrl::LeaderboardScore(Leaderboard::HighestBankroll, 300);
    // 20000 is twice the requirement of 10000, so this is a completion and not partial progress.
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HighBankroll, 20000);
    runtime.Frame();
    EXPECT_TRUE(Logged(LogLevel::Error, "Leaderboard score reporting failed HighestBankroll"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Achievement progress reporting failed: Peak bankroll in SideHustle"));
    EXPECT_FALSE(Entry(Achieve::SideHustle_HighBankroll).IsAwarded);

    provider->SetFailReports(false);
    // The same value goes out again although the table already holds 100%. What blocks a report is
    // the award, and the failed answer did not set it.
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HighBankroll, 20000);
    EXPECT_EQ(provider->PendingAnswers(), 1u);
    runtime.Frame();
    EXPECT_TRUE(Entry(Achieve::SideHustle_HighBankroll).IsAwarded);
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::SideHustle_HighBankroll), 100.0);
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HighBankroll, 30000);
    EXPECT_EQ(provider->PendingAnswers(), 0u);
}

TEST_F(SocialCtrlTest, DevRunComputesAndLogsProgressWithoutSignInOrSending) {
    SetDevRun(true);
    // No sign-in came first: a dev run still builds the table and works out the percentage, here
    // 50 of 50.
    SocialCtrl::AchievementProgress(Achieve::SideHustle_HandsWon_Lifetime, 50);
    EXPECT_TRUE(Logged(LogLevel::Info, "Achievement progress Number of hands won : 100%"));
    EXPECT_FALSE(Entry(Achieve::SideHustle_HandsWon_Lifetime).IsAwarded) << "nothing was sent, nothing confirmed";
    SocialCtrl::AchievementProgress(Achieve::Quad_Incremental, 1);
    // One of 20 gives 5%. The two spaces are there because this achievement has an empty
    // description.
    EXPECT_TRUE(Logged(LogLevel::Info, "Achievement progress  : 5%"));
    EXPECT_EQ(provider->PendingAnswers(), 0u);
    EXPECT_FALSE(SocialCtrl::IsSignedIn());
}

TEST_F(SocialCtrlTest, OpeningAScreenSignedOutSignsInThenOpensItAndRefreshesTheTable) {
    // What the provider already knows of this player from an earlier run.
    const std::string tripsId = "hh_ach_15_trips";
    platform::WriteJsonFile(dir / "gameservices.json",
                            {{"Achievements",
                              {{tripsId, {{"PercentComplete", 40.0}, {"Completed", false}, {"Hidden", true}}},
                               {"hh_ach_08_trip_first", {{"PercentComplete", 100.0}, {"Completed", true}}},
                               {"not_ours", {{"PercentComplete", 100.0}, {"Completed", true}}}}}},
                            "test");
    // The provider made by the fixture was created before the file was written, so a new one is
    // set up to start from the stored data.
    LocalGameServices::Options options;
    options.File = dir / "gameservices.json";
    auto services = std::make_unique<LocalGameServices>(options);
    provider = services.get();
    provider->SetScreenPresenter([this](GameServices::Screen screen) { screens.push_back(screen); });
    runtime.SetService<GameServices>(std::move(services));

    SocialCtrl::ShowAchievementUI();
    EXPECT_TRUE(screens.empty());
    // This frame brings the sign-in answer, which opens the screen that was asked for. The
    // achievement list follows one frame later.
    runtime.Frame();
    EXPECT_TRUE(Logged(LogLevel::Info, "Social auth: True"));
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0], GameServices::Screen::Achievements);
    runtime.Frame();
    // Percentage, hidden flag and completion are all taken over from the provider, and a completed
    // entry becomes an awarded one.
    EXPECT_DOUBLE_EQ(Entry(Achieve::Trip_Incremental).PercentComplete, 40.0);
    EXPECT_TRUE(Entry(Achieve::Trip_Incremental).IsHidden);
    EXPECT_TRUE(Entry(Achieve::Trip_First).IsAwarded);
    // An ID the table does not know is passed over and not added.
    EXPECT_EQ(SocialCtrl::ID_Table.count("not_ours"), 0u);

    // Completed on the provider: nothing more is sent for it.
    SocialCtrl::AchievementProgress(Achieve::Trip_First, 1);
    EXPECT_EQ(provider->PendingAnswers(), 0u);

    SocialCtrl::ShowLeaderboardUI();
    ASSERT_EQ(screens.size(), 2u) << "signed in: the screen opens at once";
    EXPECT_EQ(screens[1], GameServices::Screen::Leaderboards);
}

TEST_F(SocialCtrlTest, RefusedSignInOpensNothing) {
    provider->SetSignInSucceeds(false);
    SocialCtrl::ShowLeaderboardUI();
    // A retry would need further frames to show, hence three. The exact line count below would
    // then be exceeded.
    runtime.RunFrames(3);
    EXPECT_TRUE(Logged(LogLevel::Info, "Social auth: False"));
    EXPECT_TRUE(screens.empty());
    EXPECT_FALSE(SocialCtrl::IsSignedIn());
    EXPECT_EQ(runtime.Logs().Count(LogLevel::Info), 2) << "one failed sign-in, no retry loop";
}

TEST_F(SocialCtrlTest, AuthCallbackFormsAndAnEmptyAchievementList) {
    std::vector<bool> results;
    int plainCalls = 0;
    // The two callback forms treat a refusal differently: the one taking a bool is told false, the
    // plain one is not called at all. Wrapping the lambda in its std::function type makes the
    // chosen overload plain.
    SocialCtrl::OnAuth(false, std::function<void(bool)>([&](bool ok) { results.push_back(ok); }));
    SocialCtrl::OnAuth(false, std::function<void()>([&] { ++plainCalls; }));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(plainCalls, 0);

    SocialCtrl::OnAuth(true, std::function<void()>([&] { ++plainCalls; }));
    EXPECT_EQ(plainCalls, 1);
    // A successful result also asks for the achievement list. Nothing is stored, so the answer is
    // empty.
    runtime.Frame();
    EXPECT_TRUE(Logged(LogLevel::Info, "No achievements returned"));
    EXPECT_FALSE(SocialCtrl::Achievement_Table) << "an empty list builds nothing";
}

TEST_F(SocialCtrlTest, WithoutAProviderEverythingIsSignedOut) {
    runtime.SetService<GameServices>(nullptr);
    bool called = false;
    // With no provider the login counts as refused: the callback is not called, and the two calls
    // after it have to cope with the missing service as well.
    SocialCtrl::InteractiveLogin([&] { called = true; });
    SocialCtrl::ShowAchievementUI();
    SocialCtrl::LeaderboardScore(Leaderboard::BiggestWin, 5);
    EXPECT_FALSE(called);
    EXPECT_FALSE(SocialCtrl::IsSignedIn());
    EXPECT_TRUE(Logged(LogLevel::Info, "Social auth: False"));
}

// A provider that says the sign-in worked yet keeps reporting the player signed out.
class SignedOutProvider : public GameServices {
public:
    int SignIns = 0;
    std::vector<Screen> Shown;
    // Stays false even after Authenticate has reported success. Code that asks again here before
    // opening a screen would start another sign-in and never finish.
    bool IsSignedIn() const override { return false; }
    bool HasLocalPlayer() const override { return false; }
    std::string UserName() const override { return {}; }
    std::string UserId() const override { return {}; }
    void Authenticate(std::function<void(bool)> onResult) override {
        ++SignIns;
        // The answer is posted and not given inside the call, as with the local provider. The
        // callback is captured by value because the parameter is gone when the posted function
        // runs.
        engine::Runtime::Current()->Post([onResult] { onResult(true); });
    }
    void ReportScore(int64_t, const std::string&, std::function<void(bool)>) override {}
    void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
    void LoadAchievements(std::function<void(std::vector<platform::AchievementState>)> onLoaded) override {
        engine::Runtime::Current()->Post([onLoaded] { onLoaded({}); });
    }
    void ShowScreen(Screen screen) override { Shown.push_back(screen); }
};

TEST_F(SocialCtrlTest, AScreenOpensOnceAfterASignInThatStillReadsSignedOut) {
    auto scripted = std::make_unique<SignedOutProvider>();
    // Taken before the move. Moving the unique_ptr does not move the object, so the reference
    // stays valid while the runtime owns it.
    SignedOutProvider& p = *scripted;
    runtime.SetService<GameServices>(std::move(scripted));
    SocialCtrl::ShowLeaderboardUI();
    SocialCtrl::ShowAchievementUI();
    // Enough frames for a repeated sign-in to show up in the counter.
    runtime.RunFrames(5);
    EXPECT_EQ(p.SignIns, 2) << "one sign-in per request, never restarted";
    EXPECT_EQ(p.Shown, (std::vector<GameServices::Screen>{GameServices::Screen::Leaderboards,
                                                          GameServices::Screen::Achievements}));
}

// Progress earned while signed out reaches the provider at the sign-in, except what it already has.
TEST_F(SocialCtrlTest, ASignInReportsThresholdAndFirstTimeProgressFromTheStatistics) {
    // First Straight is already complete on the provider, so the straight counted in the
    // statistics below must not be reported again.
    platform::WriteJsonFile(dir / "gameservices.json",
                            {{"Achievements", {{"hh_ach_09_straight_first", {{"PercentComplete", 100.0}, {"Completed", true}}}}}},
                            "test");
    LocalGameServices::Options options;
    options.File = dir / "gameservices.json";
    auto services = std::make_unique<LocalGameServices>(options);
    provider = services.get();
    runtime.SetService<GameServices>(std::move(services));

    PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    stats.IsLoaded = true;
    // 60 of 50 is limited to 100% and is due for sending, while 2500 of 10000 is 25% and stays in
    // the table.
    stats.SideHustleData.HandData.Won = 60;          // past the 50 of its threshold
    stats.SideHustleData.HighestBankroll = 2500;      // a quarter of the way
    stats.ShowdownData.MatchesPlayed = 100;
    stats.ShowdownData.NumHandTypes[static_cast<size_t>(HandRank::Flush)] = 2;
    stats.SideHustleData.NumHandTypes[static_cast<size_t>(HandRank::Straight)] = 1;
    // Three quads complete Quad_First. They would also be 15% of the incremental one, but the
    // sign-in does not send that kind.
    stats.SideHustleData.NumHandTypes[static_cast<size_t>(HandRank::Quad)] = 3; // first quad again, not the count
    // This report is lost. Flush_First is sent later because the flushes are in the statistics,
    // not because the call was remembered.
    SocialCtrl::AchievementProgress(Achieve::Flush_First, 2); // signed out: dropped
    EXPECT_EQ(provider->PendingAnswers(), 0u);

    // The second frame inside SignIn loads the list and sends the stored progress, so its answers
    // are still outstanding when the helper returns. The straight and the bankroll are not among
    // them: one is already complete, the other only partial.
    SignIn(); // signs in, then loads the provider's list, which reports the stored progress
    EXPECT_EQ(provider->PendingAnswers(), 4u) << "hands won, matches played, first flush, first quad";
    runtime.Frame();
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::SideHustle_HandsWon_Lifetime), 100.0);
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::Showdown_NumMatchesPlayed), 100.0);
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::Flush_First), 100.0);
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::SideHustle_HighBankroll), 0.0) << "partial threshold progress stays local";
    EXPECT_DOUBLE_EQ(Entry(Achieve::SideHustle_HighBankroll).PercentComplete, 25.0);
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::Quad_First), 100.0);
    EXPECT_DOUBLE_EQ(SentPercent(Achieve::Quad_Incremental), 0.0) << "incremental ones wait for the next hand";
    EXPECT_TRUE(Entry(Achieve::Flush_First).IsAwarded);
}

} // namespace
} // namespace holdem

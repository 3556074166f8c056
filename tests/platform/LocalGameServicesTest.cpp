/*
 * Drives the local game services provider on a real file and checks sign-in, score and achievement
 * reports, and the treatment of damaged files. Answers come through callbacks posted to the test
 * runtime, so the tests make their calls, run a frame and then look at the results. To see what
 * was stored, they build another provider on the same path. Reports count only after sign-in,
 * which is why most tests go through the fixture's sign-in step first.
 */
#include "platform/gameservices/LocalGameServices.h"

#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace platform {
namespace {

using engine::LogLevel;
using engine::testing_io::ReadText;
using engine::testing_io::TempDir;
using engine::testing_io::WriteText;

class LocalGameServicesTest : public ::testing::Test {
protected:
    // Every provider built from these options in one test uses the same file, which is what lets a
    // second one read what the first wrote.
    LocalGameServices::Options Options() const {
        LocalGameServices::Options options;
        options.File = dir / "gameservices.json";
        return options;
    }
    // Authenticate only posts its answer, so the frame has to run before the state is checked. A
    // failed ASSERT here leaves this helper but not the calling test, which goes on and records
    // further failures.
    void SignIn(LocalGameServices& services) {
        services.Authenticate({});
        runtime.Frame();
        ASSERT_TRUE(services.IsSignedIn());
    }

    // Declared before the runtime and so destroyed after it: the directory is still there while
    // the runtime shuts down.
    TempDir dir;
    engine::TestRuntime runtime;
};

TEST_F(LocalGameServicesTest, StartsSignedOutAndRefusesReportsUntilSignedIn) {
    LocalGameServices services(Options());
    EXPECT_FALSE(services.IsSignedIn());
    EXPECT_FALSE(services.HasLocalPlayer());
    EXPECT_EQ(services.UserName(), "");

    std::vector<bool> answers;
    services.ReportScore(10, "board", [&](bool ok) { answers.push_back(ok); });
    services.ReportProgress("ach", 50, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty()) << "answers come on a later frame";
    runtime.Frame();
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    // A refused report leaves no trace on disk, not even an empty file.
    EXPECT_FALSE(std::filesystem::exists(dir / "gameservices.json"));

    SignIn(services);
    EXPECT_EQ(services.UserName(), "Player");
    EXPECT_EQ(services.UserId(), "local-player");
}

// Answers are posted to the runtime: they arrive when the next frame begins, before any component of it
// updates, so a view that asked sees the answer in its next update.
TEST_F(LocalGameServicesTest, AnswersArriveAtTheStartOfTheNextFrame) {
    struct Reader : engine::Component {
        std::vector<std::string>* Log = nullptr;
        void OnUpdate(float) override { Log->push_back("update"); }
    };
    std::vector<std::string> log;
    // The Log pointer is set in the callback given to AddComponent, ahead of the first OnUpdate,
    // which uses it unchecked.
    runtime.CreateObject("reader").AddComponent<Reader>([&](Reader& r) { r.Log = &log; });
    LocalGameServices services(Options());
    // The count starts from zero, so the 1 seen after Authenticate can only be its answer.
    EXPECT_EQ(runtime.PostedCount(), 0);
    services.Authenticate([&](bool ok) { log.push_back(ok ? "signed in" : "refused"); });
    EXPECT_EQ(runtime.PostedCount(), 1);
    runtime.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"signed in", "update"}));
}

TEST_F(LocalGameServicesTest, ScoresAndProgressPersistAndNeverGoBack) {
    {
        LocalGameServices services(Options());
        SignIn(services);
        // Each report adds to the count but only a higher score changes the best: after -20, 300
        // and 150 the best is 300 and the count is 3.
        for (int64_t score : {-20, 300, 150}) services.ReportScore(score, "big", {});
        // Progress keeps its highest value, so 25 after 40 leaves 40. The 250 for "royal" is cut
        // to 100, which also marks it completed.
        services.ReportProgress("trips", 40, {});
        services.ReportProgress("trips", 25, {});
        services.ReportProgress("royal", 250, {});
        runtime.Frame();
    }
    LocalGameServices reopened(Options());
    // Stored scores and progress can be read before sign-in; only the list of achievements below
    // needs a signed-in player.
    EXPECT_EQ(reopened.BestScore("big"), 300);
    EXPECT_EQ(reopened.ScoreCount("big"), 3);
    EXPECT_DOUBLE_EQ(reopened.Achievement("trips").PercentComplete, 40.0);
    EXPECT_FALSE(reopened.Achievement("trips").Completed);
    EXPECT_DOUBLE_EQ(reopened.Achievement("royal").PercentComplete, 100.0);
    EXPECT_TRUE(reopened.Achievement("royal").Completed);

    std::vector<AchievementState> listed;
    reopened.LoadAchievements([&](std::vector<AchievementState> list) { listed = std::move(list); });
    runtime.Frame();
    EXPECT_TRUE(listed.empty()) << "nothing is listed to a signed-out player";
    SignIn(reopened);
    reopened.LoadAchievements([&](std::vector<AchievementState> list) { listed = std::move(list); });
    runtime.Frame();
    ASSERT_EQ(listed.size(), 2u);
}

TEST_F(LocalGameServicesTest, CorruptFileIsMovedAsideAndWrongTypedEntriesAreHarmless) {
    // The JSON breaks off inside an array, so it cannot be parsed, and the text must survive under
    // the .corrupt name.
    WriteText(dir / "gameservices.json", "{\"Leaderboards\": [");
    LocalGameServices services(Options());
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Error, "moved aside"));
    EXPECT_EQ(ReadText(dir / "gameservices.json.corrupt"), "{\"Leaderboards\": [");

    // This text parses, but the entries have wrong types: a word as the best score, a text as a
    // percentage, a number where an achievement object belongs. They read as zero, and later
    // reports must replace them without tripping over the old shape.
    WriteText(dir / "gameservices.json",
              R"({"Leaderboards":{"big":{"Best":"lots","Count":2}},"Achievements":{"a":{"PercentComplete":"x","Completed":1},"b":7}})");
    LocalGameServices odd(Options());
    EXPECT_EQ(odd.BestScore("big"), 0);
    EXPECT_DOUBLE_EQ(odd.Achievement("a").PercentComplete, 0.0);
    SignIn(odd);
    odd.ReportProgress("a", 30, {});
    odd.ReportProgress("b", 30, {});
    odd.ReportScore(5, "big", {});
    runtime.Frame();
    EXPECT_DOUBLE_EQ(odd.Achievement("a").PercentComplete, 30.0);
    EXPECT_DOUBLE_EQ(odd.Achievement("b").PercentComplete, 30.0);
    EXPECT_EQ(odd.BestScore("big"), 5);
}

TEST_F(LocalGameServicesTest, WindowSignInScreenAnswersWithThePlayersChoice) {
    LocalGameServices services(Options());
    // Keeps the presenter's answer function, so the test decides when the player makes a choice.
    std::function<void(bool)> pendingChoice;
    services.SetSignInPresenter([&](std::function<void(bool)> answer) { pendingChoice = std::move(answer); });
    std::vector<bool> results;
    services.Authenticate([&](bool ok) { results.push_back(ok); });
    // While the first request waits for the player, the second is refused on the next frame. That
    // explains the single false, which belongs to the second call.
    services.Authenticate([&](bool ok) { results.push_back(ok); }); // asked again while the screen is up
    runtime.Frame();
    ASSERT_TRUE(pendingChoice);
    EXPECT_EQ(results, std::vector<bool>{false});

    // Choosing does not call back at once: results still holds one entry until the next frame
    // delivers the first request's true.
    pendingChoice(true);
    EXPECT_EQ(results.size(), 1u);
    runtime.Frame();
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(services.IsSignedIn());
}

TEST_F(LocalGameServicesTest, AnswersQueuedWhileDeliveringWaitForTheNextFrame) {
    LocalGameServices services(Options());
    std::vector<std::string> order;
    services.Authenticate([&](bool) {
        order.push_back("signed in");
        // This request is made while an answer is being delivered. Handling it in the same pass
        // would put "listed" into order after one frame, and callbacks that keep asking could then
        // hold up the frame.
        services.LoadAchievements([&](std::vector<AchievementState>) { order.push_back("listed"); });
    });
    runtime.Frame();
    EXPECT_EQ(order, std::vector<std::string>{"signed in"});
    runtime.Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"signed in", "listed"}));

    // A provider that is gone before its answer is due delivers nothing.
    auto gone = std::make_unique<LocalGameServices>(Options());
    bool called = false;
    gone->Authenticate([&](bool) { called = true; });
    // The answer is already posted when the provider goes away, so the posted work must notice
    // that its provider is gone instead of using it.
    gone.reset();
    runtime.Frame();
    EXPECT_FALSE(called);
}

// What the provider could not keep as it stands (numbers that do not fit its 64-bit counts and scores, or
// sections of another shape) is moved aside before a write could replace it, never over a copy kept earlier.
TEST_F(LocalGameServicesTest, FilesItCannotKeepAsTheyStandAreMovedAsideBeforeTheNextWrite) {
    // The first two numbers are 2^64-1 and 2^63, the latter one more than a signed 64-bit integer
    // holds. Next come 1e20, a fractional last score and a negative count, and the final two have
    // sections that are not objects.
    const char* cases[] = {
        R"({"Leaderboards":{"big":{"Best":1000,"Count":18446744073709551615}}})",
        R"({"Leaderboards":{"big":{"Best":9223372036854775808,"Count":1}}})",
        R"({"Leaderboards":{"big":{"Best":1e20,"Count":1}}})",
        R"({"Leaderboards":{"big":{"Best":1000,"Last":2.5,"Count":1}}})",
        R"({"Leaderboards":{"big":{"Best":1000,"Count":-1}}})",
        R"({"Leaderboards":[1,2]})",
        R"({"Achievements":"all of them"})",
    };
    // The plain .corrupt name is taken from the start, so each case must find a free numbered one.
    // The directory is shared by the whole loop, so the first case lands in corrupt-1 and the
    // seventh in corrupt-7.
    WriteText(dir / "gameservices.json.corrupt", "kept from before");
    int n = 0;
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        WriteText(dir / "gameservices.json", text);
        // Without clearing, the "moved aside" error of the previous case would satisfy the check
        // for this one.
        runtime.Logs().Clear();
        LocalGameServices services(Options());
        EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Error, "moved aside"));
        EXPECT_EQ(ReadText(dir / ("gameservices.json.corrupt-" + std::to_string(++n))), text);
        EXPECT_EQ(services.BestScore("big"), 0);
        SignIn(services);
        services.ReportScore(50, "big", {});
        runtime.Frame();
        // A count of 1 shows that the new file began empty, with nothing carried over from the
        // refused one.
        EXPECT_EQ(LocalGameServices(Options()).ScoreCount("big"), 1);
    }
    EXPECT_EQ(ReadText(dir / "gameservices.json.corrupt"), "kept from before");
}

TEST_F(LocalGameServicesTest, CountsAndScoresAreSixtyFourBitAndPercentagesStayWithinZeroToHundred) {
    // 4294967296 is 2^32, which would turn into 0 in a 32-bit field. The "full" count already sits
    // at the 64-bit maximum, so one more report must leave it there; wrapping would make it
    // negative. The percentages 1e308 and -5 are brought to 100 and 0 on load.
    WriteText(dir / "gameservices.json",
              R"({"Leaderboards":{"big":{"Best":4294967296,"Count":4294967296},"full":{"Best":1,"Count":9223372036854775807}},)"
              R"("Achievements":{"huge":{"PercentComplete":1e308},"negative":{"PercentComplete":-5}}})");
    LocalGameServices services(Options());
    EXPECT_EQ(services.BestScore("big"), 4294967296);
    EXPECT_EQ(services.ScoreCount("big"), 4294967296);
    EXPECT_DOUBLE_EQ(services.Achievement("huge").PercentComplete, 100.0);
    EXPECT_DOUBLE_EQ(services.Achievement("negative").PercentComplete, 0.0);
    SignIn(services);
    services.ReportScore(50, "big", {});
    services.ReportScore(2, "full", {});
    runtime.Frame();
    LocalGameServices reopened(Options());
    EXPECT_EQ(reopened.BestScore("big"), 4294967296) << "a smaller score never replaces the best";
    EXPECT_EQ(reopened.ScoreCount("big"), 4294967297);
    EXPECT_EQ(reopened.ScoreCount("full"), INT64_MAX);
}

TEST_F(LocalGameServicesTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    // A directory under the file's name gives a path that exists but cannot be read as a file,
    // whatever rights the test runs with.
    std::filesystem::create_directory(dir / "gameservices.json");
    LocalGameServices services(Options());
    EXPECT_TRUE(runtime.Logs().Contains(LogLevel::Error, "a directory"));
    SignIn(services);
    std::vector<bool> answers;
    services.ReportScore(50, "big", [&](bool ok) { answers.push_back(ok); });
    runtime.Frame();
    // The answer is false because the score could not be saved, even though the player is signed
    // in and the score counts in memory.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(services.BestScore("big"), 50) << "kept in memory for this run";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "gameservices.json"));
}

} // namespace
} // namespace platform

/*
 * Checks a countdown that works from an end time on the wall clock, writes the remaining time to a
 * label and raises an event once when it runs out. Starting the timer sets the end; the writing
 * and the expiry happen in the frames after it. Freezing stops both and keeps a whole number of
 * seconds. The text formats are tested apart from this, by handing a duration straight to the
 * formatter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/TimerCountDown.h"
#include "tests/engine/ui/SceneFixture.h"

namespace holdem {
namespace {

using Format = TimerCountDown::TimeFormat;
using Seconds = std::chrono::duration<double>;

class TimerCountDownTest : public engine::SceneFixture {
protected:
    void SetUp() override {
        label = &root.AddComponent<engine::Text>("");
        timer = &root.AddComponent<TimerCountDown>();
        timer->timer = label;
        // Counts how often the event is raised, so a second expiry is caught as well as a missing
        // one.
        timer->OnTimeExpired.AddListener([this] { ++expired; });
        Create();
    }
    engine::Text* label = nullptr;
    TimerCountDown* timer = nullptr;
    int expired = 0;
};

// One row of the format table: hide goes to HideSecondsUntilOnlySeconds, and wrap is the message
// placed around the time, with {0} marking its position.
struct FormatCase {
    Format format;
    double seconds;
    bool hide;
    const char* wrap;
    const char* expected;
};

constexpr double kDay = 86400.0;
constexpr double kHour = 3600.0;

// HMS cuts fractions, so 45.9 gives 45s, while SecondsOnly rounds halves to even: 44.5 gives 44
// and 45.5 gives 46. With seconds hidden, zero minutes go as well: 1 day, 2 hours and 4 seconds
// gives 1d 2h. ColonColonPeriod leaves days out, so a day and 45 seconds shows 45 sec. SixDigit
// fills in {0} but keeps the <newline> mark as text, where HMS turns it into a line break.
TEST_F(TimerCountDownTest, FormatsTheRemainingTime) {
    const FormatCase cases[] = {
        {Format::HMS, kDay + 2 * kHour + 3 * 60 + 4, false, "", "1d 2h 3m 4s"},
        {Format::HMS, kDay + 2 * kHour + 4, true, "", "1d 2h"},
        {Format::HMS, kDay + 2 * kHour + 3 * 60 + 4, true, "", "1d 2h 3m"},
        {Format::HMS, 2 * kHour + 30, true, "", "2h"},
        {Format::HMS, 2 * kHour + 5 * 60 + 30, true, "", "2h 5m"},
        {Format::HMS, kHour, true, "", "1h"},
        {Format::HMS, kHour, false, "", "1h 0m 0s"},
        {Format::HMS, 5 * 60 + 7, false, "", "5m 7s"},
        {Format::HMS, 5 * 60 + 7, true, "", "5m"},
        {Format::HMS, 45, false, "", "45s"},
        {Format::HMS, 45.9, false, "", "45s"},
        {Format::HMS, 0.4, false, "", ""},
        {Format::HMS, 45, false, "Ends in<newline>{0}", "Ends in\n45s"},
        {Format::SecondsOnly, 44.6, false, "", "45"},
        {Format::SecondsOnly, 44.5, false, "", "44"},
        {Format::SecondsOnly, 45.5, false, "", "46"},
        {Format::SecondsOnly, 0.4, false, "", "0"},
        {Format::SecondsOnly, 12, false, "{0}s left", "12s left"},
        {Format::ColonColonPeriod, kHour + 2 * 60 + 3, false, "", "1:2.3"},
        {Format::ColonColonPeriod, kHour + 2 * 60 + 3, true, "", "1:2"},
        {Format::ColonColonPeriod, 2 * 60 + 5, false, "", "2.5"},
        {Format::ColonColonPeriod, 2 * 60 + 5, true, "", "2 min"},
        {Format::ColonColonPeriod, 45, false, "", "45 sec"},
        {Format::ColonColonPeriod, kDay + 45, false, "", "45 sec"},
        {Format::ColonColonPeriod, 0.2, false, "", ""},
        {Format::SixDigit, kHour + 2 * 60 + 3, false, "", "01:02.03"},
        {Format::SixDigit, 9, false, "", "00:00.09"},
        {Format::SixDigit, 9, false, "T<newline>{0}", "T<newline>00:00.09"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " from " + std::to_string(c.seconds));
        // All three settings are written for each row, so none carries over from the row before.
        timer->TimeOutputFormat = c.format;
        timer->HideSecondsUntilOnlySeconds = c.hide;
        timer->timerMsgFormat = c.wrap;
        EXPECT_EQ(timer->FormatRemaining(Seconds(c.seconds)), c.expected);
    }
}

TEST_F(TimerCountDownTest, ANeverStartedTimerIsExpiredAndRaisesNothing) {
    // Expired is also the state before the first start, so a true result does not mean that the
    // event was raised.
    EXPECT_TRUE(timer->IsTimerExpired());
    runtime.RunFrames(3);
    EXPECT_EQ(expired, 0);
    EXPECT_EQ(label->GetText(), "");
}

TEST_F(TimerCountDownTest, StartingAtZeroExpiresAtTheNextFrameOnce) {
    timer->expiredMsg = "Time!";
    timer->StartTimer(0);
    // Even with no time left, the start does not expire the timer; the next frame does, which
    // gives the caller time to finish its setup.
    EXPECT_FALSE(timer->IsTimerExpired());
    runtime.Frame();
    EXPECT_TRUE(timer->IsTimerExpired());
    EXPECT_EQ(label->GetText(), "Time!");
    runtime.RunFrames(5);
    EXPECT_EQ(expired, 1);
}

TEST_F(TimerCountDownTest, CountsDownOnTheWallClockAndRewritesOncePerSecond) {
    timer->TimeOutputFormat = Format::SecondsOnly;
    timer->StartTimer(3);
    EXPECT_EQ(label->GetText(), "") << "the first frame writes, not the start";
    runtime.Frame();
    EXPECT_EQ(label->GetText(), "3");
    // Writes are counted through the label's revision: one write per frame would add 20 over the
    // frames below.
    const uint64_t revision = label->Revision();
    runtime.RunFrames(20);
    EXPECT_LE(label->Revision(), revision + 4) << "a rewrite only when a shown second changes";
    // The wall clock jumps (the app was in the background): the expiry comes at the next frame.
    runtime.TestClock().Advance(std::chrono::seconds(10));
    runtime.Frame();
    EXPECT_TRUE(timer->IsTimerExpired());
    EXPECT_EQ(expired, 1);
}

TEST_F(TimerCountDownTest, FreezingRoundsHalvesToEvenAndNeverGoesBelowZero) {
    struct Case {
        double left;
        int32_t frozen;
    };
    // The exact halves tell rounding to even from rounding up: 10.5 gives 10 but 11.5 gives 12. An
    // end time 3 s in the past gives 0.
    const Case cases[] = {{10.5, 10}, {11.5, 12}, {0.4, 0}, {-3.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const auto now = runtime.GetClock().UtcNow();
        // This start takes an end time instead of a length. The cast is needed because a duration
        // in double seconds does not convert to the clock's integer ticks by itself.
        timer->StartTimer(now + std::chrono::duration_cast<std::chrono::system_clock::duration>(Seconds(c.left)));
        EXPECT_EQ(timer->FreezeTime(), c.frozen);
        EXPECT_EQ(timer->SecondsRemainingAtFreeze(), c.frozen);
        EXPECT_TRUE(timer->IsTimerFrozen());
        // Holds for the -3.0 case too: a frozen timer does not count as expired even when its end
        // has passed.
        EXPECT_FALSE(timer->IsTimerExpired());
    }
    // Frozen, the timer neither writes nor expires.
    const std::string shown = label->GetText();
    // The last case left the end time in the past, so a timer that was not frozen would expire in
    // the first of these frames.
    runtime.RunSeconds(20);
    EXPECT_EQ(expired, 0);
    EXPECT_EQ(label->GetText(), shown);
}

} // namespace
} // namespace holdem

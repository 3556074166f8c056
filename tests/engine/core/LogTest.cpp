/*
 * Checks that a memory sink captures messages only while it exists, and that a terminal sink
 * filters by level and can leave out repeated warnings.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {

TEST(LogTest, MemorySinkCapturesLevelsWhileAlive) {
    {
        // Constructing the sink is enough to receive messages; no separate call attaches it.
        MemoryLogSink sink;
        Log::Info("hello");
        Log::Warning("careful now");
        Log::Error("it broke");
        EXPECT_TRUE(sink.Contains(LogLevel::Warning, "careful"));
        EXPECT_FALSE(sink.Contains(LogLevel::Info, "careful"));
        EXPECT_EQ(sink.Count(LogLevel::Error), 1);
        ASSERT_EQ(sink.Entries().size(), 3u);
        EXPECT_EQ(sink.Entries()[0].Message, "hello");
    }
    MemoryLogSink later;
    EXPECT_TRUE(later.Entries().empty());
}

TEST(LogTest, ATerminalWithoutRepeatsPrintsEachWarningOnceAndEveryError) {
    StderrLogSink terminal(LogLevel::Warning, /*repeats=*/false);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 3; ++round) {
        terminal.Write(LogLevel::Info, "too quiet");
        terminal.Write(LogLevel::Warning, "HandPosition already in state: Down");
        terminal.Write(LogLevel::Error, "it broke");
    }
    // Repeats are judged by the message text, so this warning is printed although a similar one
    // was. Errors are not held back: all three appear.
    terminal.Write(LogLevel::Warning, "HandPosition already in state: Up");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[warning] HandPosition already in state: Down\n[error] it broke\n[error] it broke\n"
              "[error] it broke\n[warning] HandPosition already in state: Up\n");
}

} // namespace engine

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {

TEST(LogTest, MemorySinkCapturesLevelsWhileAlive) {
    {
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

} // namespace engine

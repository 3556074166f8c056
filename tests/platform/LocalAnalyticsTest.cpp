/*
 * Points the analytics writer at paths that cannot take appended lines and checks that each
 * attempt logs an error.
 */
#include "platform/analytics/LocalAnalytics.h"

#include "engine/core/Log.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace platform {
namespace {

using engine::LogLevel;
using engine::MemoryLogSink;
using engine::testing_io::TempDir;

TEST(LocalAnalyticsTest, AnEventFileThatIsNotARegularFileIsReportedWithoutWaiting) {
    TempDir dir;
    std::filesystem::create_directory(dir / "directory.jsonl");
    ASSERT_EQ(::mkfifo((dir / "fifo.jsonl").c_str(), 0644), 0); // opening it to append would wait for a reader
    for (const char* name : {"directory.jsonl", "fifo.jsonl"}) {
        // A new sink for each path keeps the directory's error from satisfying the check for the
        // FIFO, where a blocking open would hang the test.
        MemoryLogSink log;
        LocalAnalytics analytics(dir / name);
        analytics.GameStart({});
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write analytics event")) << name;
    }
}

} // namespace
} // namespace platform

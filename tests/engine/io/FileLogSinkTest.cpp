#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/FileLogSink.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

TEST(FileLogSinkTest, AppendsLinesAcrossRunsWhileRegistered) {
    testing_io::TempDir dir;
    const auto file = dir / "holdem.log";
    {
        FileLogSink sink(file);
        ASSERT_TRUE(sink.IsOpen());
        Log::Info("first run");
    }
    Log::Warning("nobody listening to the file now");
    {
        FileLogSink sink(file, LogLevel::Warning);
        Log::Info("too quiet to keep");
        Log::Error("second run");
    }
    const std::string text = testing_io::ReadText(file);
    EXPECT_NE(text.find("[info] first run\n"), std::string::npos);
    EXPECT_NE(text.find("[error] second run\n"), std::string::npos);
    EXPECT_LT(text.find("first run"), text.find("second run"));
    EXPECT_EQ(text.find("nobody listening"), std::string::npos);
    EXPECT_EQ(text.find("too quiet"), std::string::npos);
}

TEST(FileLogSinkTest, UnopenableFileIsReportedAndIgnored) {
    testing_io::TempDir dir;
    MemoryLogSink log;
    FileLogSink sink(dir / "missing" / "holdem.log");
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be opened"));
    Log::Info("still fine");
}

} // namespace
} // namespace engine

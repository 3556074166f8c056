/*
 * Checks the log file sink: when it listens, when it starts a new file, which places it refuses
 * and how it keeps the text valid. A sink receives log lines from its construction to its
 * destruction, so the tests use inner blocks to stand for separate runs of the program. Where an
 * error from opening is expected, a MemoryLogSink is created first, since it has to be listening
 * by the time the file sink is constructed.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/FileLogSink.h"
#include "tests/engine/io/TempDir.h"

#include <filesystem>

#include <sys/stat.h>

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
        // The same file is opened again and appended to. The level is a lower limit, so the info
        // line is dropped and the error is kept.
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

TEST(FileLogSinkTest, AFileGrownPastItsLimitMovesToTheOlderCopyAtOpen) {
    testing_io::TempDir dir;
    const auto file = dir / "holdem.log";
    {
        FileLogSink sink(file);
        Log::Info("small enough to keep appending");
    }
    {
        FileLogSink sink(file);
        Log::Info("still the same file");
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "holdem.log.1"));
    // Resizing makes the file one byte too large without writing that much log text.
    std::filesystem::resize_file(file, FileLogSink::RotateBytes + 1);
    {
        FileLogSink sink(file);
        Log::Info("a fresh file");
    }
    // The old file was moved as a whole, with its size unchanged, and the new line went into an
    // empty file.
    EXPECT_EQ(std::filesystem::file_size(dir / "holdem.log.1"), FileLogSink::RotateBytes + 1);
    const std::string text = testing_io::ReadText(file);
    EXPECT_EQ(text.find("still the same file"), std::string::npos);
    EXPECT_NE(text.find("a fresh file"), std::string::npos);
}

TEST(FileLogSinkTest, UnopenableFileIsReportedAndIgnored) {
    testing_io::TempDir dir;
    MemoryLogSink log;
    // The parent folder does not exist, and the sink does not create it.
    FileLogSink sink(dir / "missing" / "holdem.log");
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be opened"));
    // Logging goes on with the unopened sink still in place.
    Log::Info("still fine");
}

TEST(FileLogSinkTest, BytesThatAreNotUtf8AreEscapedSoTheLogStaysText) {
    testing_io::TempDir dir;
    const auto file = dir / "holdem.log";
    struct Case {
        const char* Raw;
        const char* Logged;
    };
    // Each byte of a bad sequence is written as a backslash, an x and two hex digits, so the
    // single byte C3 becomes four characters. The bad ones are bytes that cannot occur, a cut
    // sequence, a slash encoded too long, a surrogate (U+D800) and a value past the last code
    // point (U+110000).
    const Case cases[] = {
        {"name \xff\xfe.json", "name \\xFF\\xFE.json"},
        {"cut \xc3", "cut \\xC3"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xF4\\x90\\x80\\x80"},
        {"caf\xc3\xa9 \xf0\x9f\x82\xa1", "caf\xc3\xa9 \xf0\x9f\x82\xa1"}, // good UTF-8 as it is
    };
    {
        FileLogSink sink(file);
        MemoryLogSink memory;
        for (const Case& c : cases) Log::Warning(c.Raw);
        ASSERT_EQ(memory.Entries().size(), std::size(cases));
        // The memory sink holds the same escaped text as the file, so both kinds of sink agree on
        // what was logged.
        for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(memory.Entries()[i].Message, cases[i].Logged);
    }
    const std::string text = testing_io::ReadText(file);
    for (const Case& c : cases) EXPECT_NE(text.find(c.Logged), std::string::npos) << c.Logged;
}

TEST(FileLogSinkTest, APlaceThatIsNotARegularFileIsRefusedWithoutWaiting) {
    testing_io::TempDir dir;
    std::filesystem::create_directory(dir / "directory.log");
    ASSERT_EQ(::mkfifo((dir / "fifo.log").c_str(), 0644), 0); // opening it for writing would wait for a reader
    for (const char* name : {"directory.log", "fifo.log"}) {
        MemoryLogSink memory;
        FileLogSink sink(dir / name);
        EXPECT_FALSE(sink.IsOpen()) << name;
        EXPECT_TRUE(memory.Contains(LogLevel::Error, "cannot be opened")) << name;
    }
}

} // namespace
} // namespace engine

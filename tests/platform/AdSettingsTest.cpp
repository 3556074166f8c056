/*
 * Loads ad network keys from small files in a temporary directory and checks which keys come back
 * and what is logged. The caller passes a section name and a test for well-formed keys. A key that
 * fails the test comes back empty with a warning, while an unusable file gives an empty key and
 * one error.
 */
#include "platform/ads/AdSettings.h"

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
using engine::testing_io::WriteText;

// Accepts a non-empty key without spaces, so "has space" in the first test is refused and
// "secretandroid" passes.
bool Plain(std::string_view key) { return !key.empty() && key.find(' ') == std::string_view::npos; }

TEST(AdSettingsTest, ReadsTheNetworksKeysWithoutEverLoggingThem) {
    TempDir dir;
    WriteText(dir / "ads.json",
              R"({"Mediation":{"AppKey_Android":"secretandroid","AppKey_iOS":"has space"},"EngineAds":{}})");
    MemoryLogSink log;
    const AdNetworkKeys keys = AdSettings::LoadKeys(dir / "ads.json", "Mediation", Plain);
    EXPECT_EQ(keys.Android, "secretandroid");
    EXPECT_EQ(keys.Ios, "");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Mediation.AppKey_iOS is malformed"));
    for (const auto& entry : log.Entries()) EXPECT_EQ(entry.Message.find("secret"), std::string::npos);
}

TEST(AdSettingsTest, FilesThatCannotBeReadOrParsedGiveNoKeysAndAnError) {
    TempDir dir;
    std::filesystem::create_directory(dir / "directory.json");
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that simply
    // opened it would hang here.
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
    // 1e400 lies beyond the range of a double. The valid key beside it must not be returned
    // either: the file is refused whole.
    WriteText(dir / "huge_number.json", R"({"Mediation":{"AppKey_Android":"k"},"x":1e400})");
    WriteText(dir / "broken.json", R"({"Mediation":)");
    for (const char* name : {"directory.json", "fifo.json", "huge_number.json", "broken.json"}) {
        SCOPED_TRACE(name);
        MemoryLogSink log;
        const AdNetworkKeys keys = AdSettings::LoadKeys(dir / name, "Mediation", Plain);
        EXPECT_EQ(keys.Android, "");
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
}

} // namespace
} // namespace platform

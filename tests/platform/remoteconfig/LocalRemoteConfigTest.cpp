/*
 * Checks how LocalRemoteConfig reads a JSON file and hands out its values. FetchConfigs only
 * queues a request; a later Pump completes it, runs the callback and makes the values available to
 * the getters. A getter returns the caller's default when a key is absent or has the wrong type. A
 * failed fetch still completes, with the status Failed, and leaves earlier values in place.
 */
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/io/OutsideFile.h"
#include "tests/engine/io/TempDir.h"

namespace platform {
namespace {

using engine::LogLevel;
using engine::MemoryLogSink;
using engine::testing_io::TempDir;
using engine::testing_io::WriteText;

struct Fetched {
    int Calls = 0;
    ConfigResponse Last;
};

// The callback holds a reference to fetched, so fetched must live until the Pump that completes
// the request.
void Fetch(LocalRemoteConfig& config, Fetched& fetched) {
    config.FetchConfigs(UserAttributes{}, AppAttributes{"1.0.0"}, [&fetched](const ConfigResponse& r) {
        ++fetched.Calls;
        fetched.Last = r;
    });
}

TEST(LocalRemoteConfigTest, ValuesArriveOnlyWhenTheFetchCompletesOnALaterPump) {
    TempDir dir;
    WriteText(dir / "remote.json", R"({"BankrollStart":250,"ShowdownVisible_VRN":false,"MinVersion_VRN":"1.2.0",)"
                                   R"("URL_VRN":"https://example.org/app"})");
    LocalRemoteConfig config(dir / "remote.json");
    Fetched fetched;
    Fetch(config, fetched);

    EXPECT_EQ(fetched.Calls, 0) << "completion never runs inside the fetch call";
    // The file says 250, but the default of 100 is returned until a Pump has completed the fetch.
    EXPECT_EQ(config.GetInt("BankrollStart", 100), 100);
    EXPECT_EQ(config.LastRequestedAppVersion(), "1.0.0");

    config.Pump();
    EXPECT_EQ(fetched.Calls, 1);
    EXPECT_EQ(fetched.Last.status, ConfigResponse::Status::Success);
    EXPECT_EQ(config.GetInt("BankrollStart", 100), 250);
    EXPECT_FALSE(config.GetBool("ShowdownVisible_VRN", true));
    EXPECT_EQ(config.GetString("MinVersion_VRN", ""), "1.2.0");
    EXPECT_EQ(config.GetSettingsString("URL_VRN", "https://default"), "https://example.org/app");
    EXPECT_EQ(config.GetString("Absent", "fallback"), "fallback");

    config.Pump();
    EXPECT_EQ(fetched.Calls, 1) << "each fetch completes once";
}

TEST(LocalRemoteConfigTest, AFetchStartedFromACompletionWaitsForTheNextPump) {
    LocalRemoteConfig config;
    int completions = 0;
    config.FetchConfigs({}, {}, [&](const ConfigResponse&) {
        ++completions;
        // Queued while Pump is running completions. It has to wait for the next Pump, or a
        // callback that always fetches again would keep one Pump going for ever.
        config.FetchConfigs({}, {}, [&](const ConfigResponse&) { ++completions; });
    });
    config.Pump();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(config.HasPendingFetch());
    config.Pump();
    EXPECT_EQ(completions, 2);
}

TEST(LocalRemoteConfigTest, ValuesOfTheWrongTypeAreIgnoredWithAWarning) {
    TempDir dir;
    // Big is 2 to the power 32 and Neg is one below the smallest 32-bit integer, so both are
    // refused, while Min is exactly that smallest value and is accepted. Real is refused although
    // 250.0 is whole, because it is written as a floating-point number.
    WriteText(dir / "c.json", R"({"Text":"250","Real":250.0,"Big":4294967296,"Neg":-2147483649,)"
                              R"("Min":-2147483648,"Flag":true,"Num":7,"Null":null})");
    LocalRemoteConfig fromFile(dir / "c.json");
    fromFile.FetchConfigs({}, {}, {});
    fromFile.Pump();
    // Created after the file has been loaded, so it counts only the warnings the getters give.
    MemoryLogSink log;

    struct IntCase {
        const char* Key;
        int32_t Expected;
        bool Warns;
    };
    for (const auto& c : {IntCase{"Text", 5, true}, IntCase{"Real", 5, true}, IntCase{"Big", 5, true},
                          IntCase{"Neg", 5, true}, IntCase{"Min", INT32_MIN, false}, IntCase{"Flag", 5, true},
                          IntCase{"Null", 5, true}, IntCase{"Num", 7, false}}) {
        // Cleared for each key, so the count of 0 or 1 belongs to that key alone.
        log.Clear();
        EXPECT_EQ(fromFile.GetInt(c.Key, 5), c.Expected) << c.Key;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warns ? 1 : 0) << c.Key;
    }
    log.Clear();
    EXPECT_TRUE(fromFile.GetBool("Num", true)) << "7 is not a boolean";
    EXPECT_TRUE(fromFile.GetBool("Flag", false));
    EXPECT_EQ(fromFile.GetString("Num", "dflt"), "dflt");
    EXPECT_EQ(fromFile.GetSettingsString("Num", "dflt"), "dflt");
    // The three reads of Num as a boolean, a string and a settings string warn once each; reading
    // Flag as a boolean adds none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Num'"));
}

TEST(LocalRemoteConfigTest, MissingOrBadFilesLeaveNoValuesButStillComplete) {
    TempDir dir;
    WriteText(dir / "broken.json", R"({"BankrollStart": 250)");
    WriteText(dir / "array.json", R"([1, 2])");
    // 1e400 is beyond the range of a double, so the file fails as a whole although its syntax is
    // valid.
    WriteText(dir / "huge_number.json", R"({"BankrollStart": 1e400})");
    WriteText(dir / "too_large.json", "{}");
    // Grows the file to one byte over the limit without writing the content out.
    std::filesystem::resize_file(dir / "too_large.json", engine::OutsideFile::kMaxSize + 1);
    std::filesystem::create_directory(dir / "directory.json");
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0); // would block a plain open for ever
    struct FileCase {
        std::filesystem::path Path;
        int Warnings;
    };
    // An empty path means no file was configured, so the fetch fails without a warning; the other
    // cases warn once.
    for (const auto& c : {FileCase{{}, 0}, FileCase{dir / "missing.json", 1}, FileCase{dir / "broken.json", 1},
                          FileCase{dir / "array.json", 1}, FileCase{dir / "huge_number.json", 1},
                          FileCase{dir / "too_large.json", 1}, FileCase{dir / "directory.json", 1},
                          FileCase{dir / "fifo.json", 1}}) {
        MemoryLogSink log;
        LocalRemoteConfig config(c.Path);
        Fetched fetched;
        Fetch(config, fetched);
        config.Pump();
        EXPECT_EQ(fetched.Calls, 1) << c.Path;
        EXPECT_EQ(fetched.Last.status, ConfigResponse::Status::Failed) << c.Path;
        EXPECT_EQ(config.GetInt("BankrollStart", 100), 100) << c.Path;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warnings) << c.Path;
    }
}

TEST(LocalRemoteConfigTest, AFailedRefetchKeepsTheLastGoodValues) {
    TempDir dir;
    WriteText(dir / "remote.json", R"({"BankrollStart":250})");
    LocalRemoteConfig config(dir / "remote.json");
    config.FetchConfigs({}, {}, {});
    config.Pump();
    ASSERT_EQ(config.GetInt("BankrollStart", 100), 250);

    MemoryLogSink log;
    // The new text replaces a file that loaded well, so 250 can now come only from the values
    // already held.
    WriteText(dir / "remote.json", "not json");
    config.FetchConfigs({}, {}, {});
    config.Pump();
    EXPECT_EQ(config.GetInt("BankrollStart", 100), 250);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace
} // namespace platform

/*
 * Checks the order in which FindAssetPath looks for a file, and what it logs on the way. The
 * folder named by HOLDEM_ASSETS is tried first, then the assets of the source tree. The fixture
 * makes a temporary folder with a single file in it, so a test can ask for a name found there, one
 * found only in the fallback, or one found nowhere. Each test sets the variable itself, and
 * TearDown puts the old value back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AssetLocator.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets $HOLDEM_ASSETS for one test and restores the previous value.
class AssetLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The optional stays empty if the variable was not set, which TearDown needs in order to
        // tell "unset it" from "restore an empty value".
        if (const char* old = std::getenv("HOLDEM_ASSETS")) _old = old;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _dir = fs::temp_directory_path() / ("holdem_assets_" + std::to_string(::getpid()));
        fs::create_directories(_dir / "sub");
        std::ofstream(_dir / "sub" / "only_here.txt") << "x";
    }
    void TearDown() override {
        if (_old) ::setenv("HOLDEM_ASSETS", _old->c_str(), 1);
        else ::unsetenv("HOLDEM_ASSETS");
        fs::remove_all(_dir);
    }
    fs::path _dir;
    std::optional<std::string> _old;
};

TEST_F(AssetLocatorTest, EnvironmentFolderComesFirstThenTheSourceTree) {
    ::setenv("HOLDEM_ASSETS", _dir.c_str(), 1);
    const auto here = FindAssetPath("sub/only_here.txt");
    ASSERT_TRUE(here);
    EXPECT_EQ(*here, _dir / "sub" / "only_here.txt");
    // Not in the environment folder: the build's own assets still answer.
    const auto params = FindAssetPath("game_params.json");
    ASSERT_TRUE(params);
    // Falling back still counts as success: the caller gets the path from the source tree.
    EXPECT_EQ(*params, fs::path(HOLDEM_SOURCE_ASSETS_DIR) / "game_params.json");
}

TEST_F(AssetLocatorTest, AFileMissingFromTheEnvironmentFolderIsAnErrorBeforeTheFallback) {
    ::setenv("HOLDEM_ASSETS", _dir.c_str(), 1);
    MemoryLogSink log;
    const auto params = FindAssetPath("game_params.json");
    ASSERT_TRUE(params);
    EXPECT_EQ(*params, fs::path(HOLDEM_SOURCE_ASSETS_DIR) / "game_params.json");
    // The fallback finds the file, yet one error is logged, so a file forgotten in the chosen
    // folder does not go unnoticed.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset game_params.json is not in the HOLDEM_ASSETS folder " +
                                                  _dir.string() + "; looking in the built-in assets"));
    // A folder that does not exist at all says the same.
    log.Clear();
    ::setenv("HOLDEM_ASSETS", (_dir / "nowhere").c_str(), 1);
    EXPECT_TRUE(FindAssetPath("game_params.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, (_dir / "nowhere").string()));
    // Found there: not a word.
    log.Clear();
    ::setenv("HOLDEM_ASSETS", _dir.c_str(), 1);
    // The log was cleared just before, so the check below sees only what this lookup writes.
    EXPECT_TRUE(FindAssetPath("sub/only_here.txt"));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetLocatorTest, MissingAssetIsAClearError) {
    ::setenv("HOLDEM_ASSETS", _dir.c_str(), 1);
    MemoryLogSink log;
    EXPECT_FALSE(FindAssetPath("nope.json"));
    ASSERT_EQ(log.Count(LogLevel::Error), 2);  // not in the chosen folder, then nowhere
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset not found: nope.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, _dir.string()));
    // An empty name gives no path, rather than the folder itself.
    EXPECT_FALSE(FindAssetPath(""));
}

} // namespace
} // namespace engine

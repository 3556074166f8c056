/*
 * Checks how the data directory is chosen from environment variables and then created. The
 * variables come from a map wrapped as a lookup function, so the process environment is neither
 * read nor changed by these cases. Resolve only works out a path, while Ensure also makes the
 * directory and logs an error if it cannot.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/DataDirectory.h"
#include "tests/engine/io/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

DataDirectory::Environment EnvOf(const std::map<std::string, std::string>& vars) {
    // The map is copied into the function, and the returned pointers lead into that copy. They
    // stay valid as long as the function object does.
    return [vars](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DataDirectoryTest, ResolvesOwnVariableThenXdgThenHome) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // The program's own variable is taken as it stands, even if relative, and nothing is appended.
    // XDG_DATA_HOME gets "/holdem" appended and must be absolute: "not/absolute" is passed over
    // and HOME decides. An empty value counts as unset, so the third case gives /x/data/holdem.
    const Case cases[] = {
        {{{"HOLDEM_DATA_DIR", "/srv/holdem"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/home/p"}}, "/srv/holdem"},
        {{{"HOLDEM_DATA_DIR", "relative/dir"}}, "relative/dir"},
        {{{"HOLDEM_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/p"}}, "/x/data/holdem"},
        {{{"XDG_DATA_HOME", "not/absolute"}, {"HOME", "/home/p"}}, "/home/p/.local/share/holdem"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/holdem"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/holdem"},
    };
    for (const Case& c : cases) {
        const auto resolved = DataDirectory::Resolve(EnvOf(c.env));
        ASSERT_TRUE(resolved.has_value()) << c.expected;
        EXPECT_EQ(*resolved, fs::path(c.expected));
    }
}

TEST(DataDirectoryTest, WithoutAnyVariableFallsBackToTheAccountsHome) {
    // Whatever the account database says; never a relative path built on an empty home.
    const auto resolved = DataDirectory::Resolve(EnvOf({}));
    // The outcome depends on the machine's account data, so having no result is accepted; only a
    // result that is there is checked.
    if (resolved) {
        EXPECT_TRUE(resolved->is_absolute());
        EXPECT_EQ(resolved->filename(), "holdem");
    }
}

TEST(DataDirectoryTest, EnsureCreatesTheDirectoryOrSaysWhyNot) {
    testing_io::TempDir dir;
    // Neither level exists yet, so Ensure has to create the parent as well.
    const fs::path wanted = dir / "nested" / "holdem";
    const auto made = DataDirectory::Ensure(EnvOf({{"HOLDEM_DATA_DIR", wanted.string()}}));
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(fs::is_directory(wanted));

    testing_io::WriteText(dir / "plainfile", "x");
    MemoryLogSink log;
    // A plain file already has this name, so no directory can be made there, and the result is
    // empty.
    EXPECT_FALSE(DataDirectory::Ensure(EnvOf({{"HOLDEM_DATA_DIR", (dir / "plainfile").string()}})).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot create"));
}

} // namespace
} // namespace engine

/*
 * Checks which links Application agrees to open and how it starts the opener, plus its version,
 * platform and quit flags. FakeSpawner stands in for process creation: it records each argument
 * list and answers with a preset result, so no program is started. A refused link must leave that
 * record empty and log a warning, while a failed start is reported with a different warning.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildInfo.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"

namespace engine {
namespace {

struct FakeSpawner {
    std::vector<std::vector<std::string>> calls;
    bool result = true;
    Application::Spawner Get() {
        // The callback points back at this object, so a spawner has to outlive the Application
        // that uses it; the tests declare it first.
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return result;
        };
    }
};

TEST(ApplicationTest, OpensHttpAndHttpsLinksAsOneArgumentOfXdgOpen) {
    FakeSpawner spawner;
    Application app({.DevRun = false, .Spawn = spawner.Get()});
    const std::string withShellCharacters = "https://example.org/a?b=1&c=$(rm)'x';`y`|z";
    EXPECT_TRUE(app.OpenLink(withShellCharacters));
    EXPECT_TRUE(app.OpenLink("HTTP://Example.org"));
    ASSERT_EQ(spawner.calls.size(), 2u);
    // The link stays one element, with its shell characters unchanged, because the argument list
    // is passed on without a shell to interpret it.
    EXPECT_EQ(spawner.calls[0], (std::vector<std::string>{"xdg-open", withShellCharacters}));
    // The scheme is matched without regard to case, but the link is passed on as it was written.
    EXPECT_EQ(spawner.calls[1][1], "HTTP://Example.org");
}

TEST(ApplicationTest, RefusesEverythingElseWithAWarningAndStartsNothing) {
    const char* refused[] = {
        "",
        "example.org",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.org",
        "ftp://example.org",
        "https://",
        "http:///path",
        "https:example.org",
        " https://example.org",
        "https://example.org/a b",
        "https://example.org/\n--help",
        "https://example.org/\x7f",
        "https://exa\xc3\xa9mple.org",
        "--help https://example.org",
    };
    FakeSpawner spawner;
    Application app({.DevRun = false, .Spawn = spawner.Get()});
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        // A new sink for each link, so a warning about an earlier one cannot satisfy the check.
        MemoryLogSink log;
        EXPECT_FALSE(app.OpenLink(url));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "OpenLink refused"));
    }
    EXPECT_TRUE(spawner.calls.empty());
}

TEST(ApplicationTest, SpawnFailureIsReportedAsFailure) {
    FakeSpawner spawner;
    // The link itself is fine; only the start fails, and OpenLink passes that on as false.
    spawner.result = false;
    Application app({.DevRun = false, .Spawn = spawner.Get()});
    MemoryLogSink log;
    EXPECT_FALSE(app.OpenLink("https://example.org"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "could not start"));
}

TEST(ApplicationTest, VersionPlatformDevRunAndQuit) {
    EXPECT_STREQ(Application::Version(), HOLDEM_VERSION);
    EXPECT_STREQ(Application::Platform(), "Linux");
    EXPECT_FALSE(Application().IsDevRun());
    Application dev({.DevRun = true, .Spawn = {}});
    EXPECT_TRUE(dev.IsDevRun());
    EXPECT_FALSE(dev.QuitRequested());
    dev.Quit();
    // Quit only raises a flag that can be read afterwards; the call returns as usual.
    EXPECT_TRUE(dev.QuitRequested());
}

} // namespace
} // namespace engine

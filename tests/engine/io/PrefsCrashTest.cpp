#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FilePrefsStore.h"
#include "engine/io/JsonRecord.h"
#include "tests/engine/io/TempDir.h"
#include "tests/programs/CrashRecord.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path ChildProgram() {
    if (const char* dir = std::getenv("HOLDEM_TEST_BIN"); dir != nullptr && *dir != '\0')
        return fs::path(dir) / "prefs_crash_child";
    return fs::read_symlink("/proc/self/exe").parent_path() / "prefs_crash_child";
}

// Reads one 8-byte counter; false at the end of the stream.
bool ReadCounter(int fd, int64_t& counter) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&counter);
    while (got < sizeof counter) {
        const ssize_t n = ::read(fd, bytes + got, sizeof counter - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// A saving process killed at any moment leaves a file that parses and holds the last record it finished
// saving, or the one it was in the middle of: never a torn one, never nothing.
TEST(PrefsCrashTest, KillDuringSavesLeavesTheOldOrTheNewRecord) {
    const fs::path program = ChildProgram();
    ASSERT_TRUE(fs::exists(program)) << program;
    testing_io::TempDir dir;
    std::mt19937 rng(20261223);
    int64_t stored = 0;
    int midSave = 0;

    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int out[2];
        ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string programText = program.string();
        const std::string dirText = dir.Path().string();
        char* argv[] = {const_cast<char*>(programText.c_str()), const_cast<char*>(dirText.c_str()), nullptr};
        pid_t pid = 0;
        const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ASSERT_EQ(spawned, 0);

        // Let it finish a few saves (or none), then kill it somewhere inside the next one.
        int64_t reported = stored;
        const int wait = static_cast<int>(rng() % 4);
        for (int i = 0; i < wait; ++i) {
            int64_t c = 0;
            if (!ReadCounter(out[0], c)) break;
            reported = c;
        }
        volatile uint32_t spin = rng() % 4000000; // up to a few milliseconds: anywhere in a save
        while (spin > 0) spin = spin - 1;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (int64_t c = 0; ReadCounter(out[0], c);) reported = c;
        ::close(out[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

        MemoryLogSink log;
        FilePrefsStore store(dir.Path());
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
        crash_test::CrashRecord record;
        if (reported > 0 || store.HasKey(crash_test::kKey)) {
            ASSERT_TRUE(ReadRecordText(store.GetString(crash_test::kKey), record));
            ASSERT_TRUE(record.IsWhole()) << "torn record at counter " << record.Counter;
        }
        ASSERT_TRUE(record.Counter == reported || record.Counter == reported + 1)
            << "stored " << record.Counter << ", last reported " << reported;
        if (record.Counter == reported + 1) ++midSave;
        stored = record.Counter;
    }
    EXPECT_GT(stored, 0);
    RecordProperty("kills_after_the_rename", midSave);
    RecordProperty("records_saved", static_cast<int>(stored));
}

} // namespace
} // namespace engine

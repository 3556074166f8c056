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

template <class T>
bool ReadValue(int fd, T& value) {
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        const ssize_t n = ::read(fd, bytes + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// The saving program, started once; it forks a saving worker on request.
class CrashChild {
public:
    explicit CrashChild(const fs::path& directory) {
        int in[2], out[2], control[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(control, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, control[1], 3);
        const std::string program = ChildProgram().string();
        const std::string dir = directory.string();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()), nullptr};
        _started = ::posix_spawn(&_pid, argv[0], &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(control[1]);
        _request = in[1];
        _counters = out[0];
        _control = control[0];
    }
    ~CrashChild() {
        ::close(_request); // end of input: the program exits
        ::close(_counters);
        ::close(_control);
        if (_started) ::waitpid(_pid, nullptr, 0);
    }
    bool Started() const { return _started; }

    // Starts a worker; its pid, or 0.
    int32_t StartWorker() {
        const char go = 1;
        int32_t pid = 0;
        if (::write(_request, &go, 1) != 1 || !ReadValue(_control, pid)) return 0;
        return pid;
    }
    // The next counter the worker reported; false when it wrote no more.
    bool NextCounter(int64_t& counter) { return ReadValue(_counters, counter); }
    // Waits until the killed worker is gone; false when it had stopped on its own.
    bool WaitForDeath() {
        int32_t pid = 0;
        return ReadValue(_control, pid) && pid > 0;
    }
    // The counters a dead worker left in the pipe; the last of them, if any, lands in `last`.
    void DrainCounters(int64_t& last) {
        const int flags = ::fcntl(_counters, F_GETFL);
        ::fcntl(_counters, F_SETFL, flags | O_NONBLOCK);
        for (int64_t c = 0; ReadValue(_counters, c);) last = c;
        ::fcntl(_counters, F_SETFL, flags);
    }

private:
    bool _started = false;
    pid_t _pid = 0;
    int _request = -1, _counters = -1, _control = -1;
};

// A saving process killed at any moment leaves a file that parses and holds the last record it finished
// saving, or the one it was in the middle of: never a torn one, never nothing.
TEST(PrefsCrashTest, KillDuringSavesLeavesTheOldOrTheNewRecord) {
    // A kill leaves the page cache alone, so syncing buys nothing here; tmpfs makes each save cheap.
    const fs::path root = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path dir = root / ("holdem-prefs-crash-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    CrashChild child(dir);
    ASSERT_TRUE(child.Started()) << ChildProgram();
    std::mt19937 rng(20261223);
    int64_t stored = 0;
    int afterRename = 0;

    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t worker = child.StartWorker();
        ASSERT_GT(worker, 0);
        // Let it finish a few saves (or none), then kill it somewhere inside the next one.
        int64_t reported = stored;
        for (int i = static_cast<int>(rng() % 4); i > 0 && child.NextCounter(reported); --i) {
        }
        volatile uint32_t spin = rng() % 400000;
        while (spin > 0) spin = spin - 1;
        ::kill(worker, SIGKILL);
        ASSERT_TRUE(child.WaitForDeath()) << "the worker stopped on its own";
        child.DrainCounters(reported);

        MemoryLogSink log;
        FilePrefsStore store(dir);
        ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
        crash_test::CrashRecord record;
        if (reported > 0 || store.HasKey(crash_test::kKey)) {
            ASSERT_TRUE(ReadRecordText(store.GetString(crash_test::kKey), record));
            ASSERT_TRUE(record.IsWhole()) << "torn record at counter " << record.Counter;
        }
        ASSERT_TRUE(record.Counter == reported || record.Counter == reported + 1)
            << "stored " << record.Counter << ", last reported " << reported;
        if (record.Counter == reported + 1) ++afterRename;
        stored = record.Counter;
    }
    fs::remove_all(dir);
    EXPECT_GT(stored, 250);
    RecordProperty("kills_after_the_rename", afterRename);
    RecordProperty("records_saved", static_cast<int>(stored));
}

} // namespace
} // namespace engine

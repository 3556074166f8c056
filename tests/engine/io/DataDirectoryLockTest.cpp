/*
 * Checks that one process at a time can hold a data directory, first with two locks inside this
 * process and then with two real child processes. Instance starts the child program on pipes: the
 * test reads its ready line, closes its input to let it go on, then collects its exit code and
 * error text. The directory's files are compared before and after the second child ran. At the end
 * the store is read back to show that the first child lost no save.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FilePrefsStore.h"
#include "tests/engine/io/TempDir.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_io::ReadText;
using testing_io::TempDir;
using testing_io::WriteText;

TEST(DataDirectoryLockTest, OneHolderAtATimeAndTheOthersAreToldWhichProcessHoldsIt) {
    TempDir dir;
    {
        DataDirectoryLock first(dir.Path());
        ASSERT_TRUE(first.IsHeld()) << first.Message();
        EXPECT_EQ(ReadText(dir / "holdem.lock"), std::to_string(::getpid()) + "\n");

        DataDirectoryLock second(dir.Path()); // a lock of its own, as another process would take
        // The two locks exclude each other even within one process, which POSIX record locks would
        // not do, since those belong to the process as a whole.
        EXPECT_EQ(second.Result(), DataDirectoryLock::Outcome::InUse);
        EXPECT_EQ(second.HolderPid(), ::getpid());
        EXPECT_NE(second.Message().find("process " + std::to_string(::getpid())), std::string::npos)
            << second.Message();
        EXPECT_NE(second.Message().find(dir.Path().string()), std::string::npos);
    }
    DataDirectoryLock after(dir.Path());
    EXPECT_TRUE(after.IsHeld()) << "a lock is free again once its holder is gone";
}

TEST(DataDirectoryLockTest, ALockFileThatIsNotAFileIsNeverWrittenThrough) {
    TempDir dir;
    WriteText(dir / "target", "untouched");
    fs::create_symlink(dir / "target", dir / "holdem.lock");
    DataDirectoryLock lock(dir.Path());
    // The lock name is a symbolic link here. Following it would have replaced the target's text
    // with a process id.
    EXPECT_EQ(lock.Result(), DataDirectoryLock::Outcome::Failed);
    EXPECT_FALSE(lock.Message().empty());
    EXPECT_EQ(ReadText(dir / "target"), "untouched");
}

fs::path ChildProgram() {
    // A variable that is set but empty counts as not set. The child is then looked up beside the
    // running test program, found through /proc.
    if (const char* dir = std::getenv("HOLDEM_TEST_BIN"); dir != nullptr && *dir != '\0')
        return fs::path(dir) / "data_dir_lock_child";
    return fs::read_symlink("/proc/self/exe").parent_path() / "data_dir_lock_child";
}

// One started instance with its standard streams on pipes.
class Instance {
public:
    Instance(const fs::path& dataDir, int count) {
        int in[2], out[2], err[2];
        // Close-on-exec keeps these descriptors out of the children. A child holding a copy of the
        // write end of an input pipe would keep that pipe from ever reaching its end. The copies
        // made by dup2 below lose the flag and so stay open as the standard streams.
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        std::vector<std::string> env;
        // An inherited value is left out before the new one is added, so the child cannot see two
        // entries for one name.
        for (char** e = environ; *e != nullptr; ++e)
            if (std::string(*e).rfind("HOLDEM_DATA_DIR=", 0) != 0) env.emplace_back(*e);
        env.push_back("HOLDEM_DATA_DIR=" + dataDir.string());
        std::vector<char*> envp;
        // These pointers lead into the strings of env, so env must be complete by now: growing it
        // later could move them.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = ChildProgram().string();
        std::string countText = std::to_string(count);
        char* argv[] = {program.data(), countText.data(), nullptr};
        // posix_spawn returns an error number instead of setting errno. A pid of -1 marks an
        // instance that never started, and Wait and the destructor then skip it.
        if (posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) _pid = -1;
        // The parent next closes the ends that belong to the child. Otherwise reading its output
        // would not end when the child does.
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        ::close(err[1]);
        _in = in[1];
        _out = out[0];
        _err = err[0];
    }
    ~Instance() {
        // Input is closed first, because a child still waiting for it would never end and Wait
        // would block.
        Release();
        if (_pid > 0) Wait();
        ::close(_out);
        ::close(_err);
    }
    pid_t Pid() const { return _pid; }
    // Reads one byte at a time so that nothing after the newline is taken from the pipe. If the
    // output ends first, what was read so far is returned, which may be empty.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (::read(_out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // Lets the instance go on to its second round of saves and end.
    void Release() {
        if (_in >= 0) ::close(_in);
        _in = -1;
    }
    int Wait() {
        int status = 0;
        if (_pid > 0 && ::waitpid(_pid, &status, 0) == _pid) {
            // The child is reaped only once. Later calls return the stored status, and Pid() gives
            // -1 from here on.
            _pid = -1;
            // A child killed by a signal gives 128 plus its number, as shells do: signal 9 becomes
            // 137.
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return _status;
    }
    std::string Errors() {
        std::string text;
        char buffer[4096];
        // Reads until the stream is closed, so it blocks while the child still runs; the test
        // calls it after Wait.
        for (ssize_t n; (n = ::read(_err, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        return text;
    }

private:
    pid_t _pid = -1;
    int _in = -1, _out = -1, _err = -1;
    int _status = -1;
};

std::map<std::string, std::string> Listing(const fs::path& dir) {
    std::map<std::string, std::string> files;
    // The map sorts by file name, so two listings compare equal whatever order the directory
    // returns.
    for (const auto& e : fs::directory_iterator(dir)) files[e.path().filename().string()] = ReadText(e.path());
    return files;
}

TEST(DataDirectoryLockTest, ASecondInstanceOnOneDataDirectoryRefusesAndTheFirstKeepsEverySave) {
    TempDir dir;
    constexpr int kCount = 100;
    Instance first(dir.Path(), kCount);
    ASSERT_GT(first.Pid(), 0);
    // Waiting for this line fixes the order of the two instances; without it the second might get
    // the lock first.
    ASSERT_EQ(first.ReadLine(), "ready");
    const auto before = Listing(dir.Path());

    Instance second(dir.Path(), kCount);
    // Closed at once, so that a second instance that did get the lock would run to its end instead
    // of leaving Wait hanging.
    second.Release();
    EXPECT_EQ(second.Wait(), 1);
    const std::string errors = second.Errors();
    EXPECT_NE(errors.find("in use by another game (process " + std::to_string(first.Pid()) + ")"), std::string::npos)
        << errors;
    EXPECT_EQ(Listing(dir.Path()), before) << "the second instance wrote nothing";

    first.Release();
    EXPECT_EQ(first.Wait(), 0) << first.Errors();
    FilePrefsStore store(dir.Path());
    // Two rounds of 100 saves make 200 entries. The prefixes "first-" and "second-" name the
    // rounds; both were written by the first instance.
    EXPECT_EQ(store.Entries().size(), 2u * kCount);
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(store.GetString("first-" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(store.GetString("second-" + std::to_string(i)), std::to_string(i));
    }
}

} // namespace
} // namespace engine

// The saving side of the preferences crash test.
//
//     prefs_crash_child DIRECTORY
//
// For every byte read from standard input it forks a worker that opens the preferences in DIRECTORY, as a
// freshly started game would, and saves one record again and again until it is killed; after each save
// returns, the worker writes the counter it saved (8 bytes) to standard output, so the test knows which
// record was made lasting last. The worker's pid goes out on descriptor 3; once the worker has died, the
// pid is written there again. Forking here is far cheaper than starting a program for every kill.
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FilePrefsStore.h"
#include "engine/io/JsonRecord.h"
#include "tests/programs/CrashRecord.h"

namespace {

constexpr int kControl = 3;

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void SaveForever(const char* directory) {
    engine::StderrLogSink log(engine::LogLevel::Warning);
    engine::Log::AddSink(&log);
    engine::FilePrefsStore store(directory);
    crash_test::CrashRecord record;
    if (store.HasKey(crash_test::kKey)) engine::ReadRecordText(store.GetString(crash_test::kKey), record);
    for (int64_t counter = record.Counter + 1;; ++counter) {
        store.SetString(crash_test::kKey, engine::WriteRecord(crash_test::CrashRecord::For(counter)));
        if (store.HasUnsavedChanges() || !WriteAll(STDOUT_FILENO, &counter, sizeof counter)) ::_exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_child DIRECTORY\n");
        return 2;
    }
    char request = 0;
    while (::read(STDIN_FILENO, &request, 1) == 1) {
        const pid_t worker = ::fork();
        if (worker < 0) return 1;
        if (worker == 0) SaveForever(argv[1]);
        int32_t pid = worker;
        if (!WriteAll(kControl, &pid, sizeof pid)) return 1;
        int status = 0;
        while (::waitpid(worker, &status, 0) < 0 && errno == EINTR) {
        }
        // Tell the test how it ended: a negative pid for a worker that stopped on its own.
        if (!WIFSIGNALED(status)) pid = -pid;
        if (!WriteAll(kControl, &pid, sizeof pid)) return 1;
    }
    return 0;
}

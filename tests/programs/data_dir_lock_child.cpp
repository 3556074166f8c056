// The game's side of the two-instances test.
//
//     HOLDEM_DATA_DIR=DIR data_dir_lock_child COUNT
//
// Starts as the game does: takes the data directory's lock (exits 1 when another process holds it, having
// written nothing), opens the preferences there and saves COUNT records "first-<i>". Then it prints "ready"
// and waits for standard input to close, saves COUNT records "second-<i>" and exits 0.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FilePrefsStore.h"
#include "engine/io/ProcessSetup.h"

int main(int argc, char** argv) {
    engine::ProcessSetup::AtStart();
    if (!engine::DataDirectoryLock::HoldForThisProcess()) return 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: data_dir_lock_child COUNT\n");
        return 2;
    }
    const int count = std::atoi(argv[1]);
    engine::StderrLogSink log(engine::LogLevel::Warning);
    engine::Log::AddSink(&log);
    auto store = engine::FilePrefsStore::OpenInDataDirectory();
    for (int i = 0; i < count; ++i) store->SetString("first-" + std::to_string(i), std::to_string(i));
    std::printf("ready\n");
    std::fflush(stdout);
    char c = 0;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    for (int i = 0; i < count; ++i) store->SetString("second-" + std::to_string(i), std::to_string(i));
    const bool saved = store->Save();
    engine::Log::RemoveSink(&log);
    return saved ? 0 : 4;
}

// Saves one record into the preferences in a directory, again and again, until it is killed. After each
// save returns it writes the counter it saved (8 bytes) to standard output, so the test knows which record
// was last made lasting.
//
//     prefs_crash_child DIRECTORY
#include <cstdint>
#include <cstdio>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FilePrefsStore.h"
#include "engine/io/JsonRecord.h"
#include "tests/programs/CrashRecord.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: prefs_crash_child DIRECTORY\n");
        return 2;
    }
    engine::StderrLogSink log(engine::LogLevel::Warning);
    engine::Log::AddSink(&log);
    engine::FilePrefsStore store(argv[1]);
    crash_test::CrashRecord record;
    if (store.HasKey(crash_test::kKey)) engine::ReadRecordText(store.GetString(crash_test::kKey), record);
    for (int64_t counter = record.Counter + 1;; ++counter) {
        store.SetString(crash_test::kKey, engine::WriteRecord(crash_test::CrashRecord::For(counter)));
        if (store.HasUnsavedChanges()) return 1;
        if (::write(STDOUT_FILENO, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) return 1;
    }
}

// Lays arbitrary bytes down as the preferences file and its kept copy, opens the store on them, and checks
// that it recovers what can be recovered, moves the rest aside, and that its next write reads back whole.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FilePrefsStore.h"

namespace fs = std::filesystem;
using Map = std::map<std::string, std::string>;

namespace {

// Counts error-level messages and drops everything else, so the harness can compare the count with
// what the damaged files ought to cause. Nothing here sets errors back; the harness clears it
// before each phase it measures.
struct CountingSink final : engine::LogSink {
    int errors = 0;
    void Write(engine::LogLevel level, std::string_view) override {
        if (level == engine::LogLevel::Error) ++errors;
    }
};

// The static flag makes AddSink run once per process, so a message is counted once however many
// inputs have gone before. The comma expression gives the flag its value whatever AddSink returns.
CountingSink& Sink() {
    static CountingSink sink;
    static const bool added = (engine::Log::AddSink(&sink), true);
    (void)added;
    return sink;
}

fs::path DirectoryPath() {
    // tmpfs where there is one: every iteration syncs files, which costs nothing there.
    const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // The process id keeps fuzzers running side by side out of each other's files.
    return root / ("holdem-prefs-fuzz-" + std::to_string(::getpid()));
}

void RemoveDirectory() {
    // This runs at exit, where an exception would terminate the process, so the error goes into ec
    // and is dropped.
    std::error_code ec;
    fs::remove_all(DirectoryPath(), ec);
}

const fs::path& Directory() {
    static const fs::path dir = [] {
        // RemoveDirectory works the path out again instead of calling Directory(): it is
        // registered before dir is fully built, so at exit dir is destroyed first and must not be
        // read any more.
        std::atexit(RemoveDirectory); // the run leaves nothing behind
        return DirectoryPath();
    }();
    return dir;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        // abort skips the atexit handlers, so the files that broke the check are not removed by
        // RemoveDirectory.
        std::abort();
    }
}

void Put(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountAside(const fs::path& dir) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CountingSink& sink = Sink();
    const fs::path& dir = Directory();
    // Starting from an empty directory keeps files set aside for an earlier input out of
    // CountAside.
    fs::remove_all(dir);
    fs::create_directories(dir);

    // First byte: which files exist. The rest: the main file's bytes, then after a NUL the kept copy's.
    const uint8_t layout = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    // Without a NUL, split is npos, so the main file gets all the bytes and the copy's text is
    // empty. The input 0x03 'a' 0x00 'b' writes "a" as the main file and "b" as the copy; later
    // NULs stay in the copy's text.
    const auto split = rest.find('\0');
    const std::string_view mainText = rest.substr(0, split);
    const std::string_view backupText = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    const bool hasMain = layout & 1;
    const bool hasBackup = layout & 2;
    const fs::path mainPath = dir / "prefs.json";
    if (hasMain) Put(mainPath, mainText);
    if (hasBackup) Put(dir / "prefs.json.bak", backupText);
    if (layout & 4) Put(dir / "prefs.json.tmp", backupText); // a write cut short

    Map mainMap, backupMap;
    std::string error;
    const bool mainGood = hasMain && engine::FilePrefsStore::Parse(std::string(mainText), mainMap, error);
    const bool backupGood = hasBackup && engine::FilePrefsStore::Parse(std::string(backupText), backupMap, error);
    const Map expected = mainGood ? mainMap : backupGood ? backupMap : Map{};
    // The kept copy counts only when the main file did not load. Both bad gives 2, a missing main
    // file with a bad copy gives 1, and a good main file beside a bad copy gives 0.
    const int expectedAside = (hasMain && !mainGood ? 1 : 0) + (!mainGood && hasBackup && !backupGood ? 1 : 0);

    const auto fixedNow = [] { return std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000)); };
    Map afterSet;
    {
        sink.errors = 0;
        // The store lives only in this block, so it is gone before the file is opened again and
        // the final comparison rests on what reached the disk.
        engine::FilePrefsStore store(dir, "prefs.json", fixedNow);
        Check(store.Entries() == expected, "loads the good file, else the kept copy, else nothing");
        Check((sink.errors > 0) == (expectedAside > 0), "an error is logged exactly when a file is bad");
        Check(CountAside(dir) == expectedAside, "every bad file is moved aside");
        // rfind at position 0 is a starts-with test, so a set-aside "prefs.json.bak" cannot pass
        // for the main file.
        if (hasMain && !mainGood) {
            bool found = false;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0 &&
                    Get(entry.path()) == mainText)
                    found = true;
            Check(found, "the bad file's bytes are kept aside");
        }
        Check(!fs::exists(dir / "prefs.json.tmp") && !fs::exists(store.TempPath()), "a cut-short write is cleared");

        sink.errors = 0;
        const std::string key(mainText.substr(0, 16));
        store.SetString(key, std::string(backupText.substr(0, 64)));
        // A plain pair follows the arbitrary one, so there is something to write even when the
        // first pair is refused. If key is itself "fuzz", this value wins, which is why afterSet
        // is read from the store.
        store.SetString("fuzz", "value");
        afterSet = store.Entries();
        Check(sink.errors == 0 || !engine::PrefsStore::IsStorableText(key) ||
                  !engine::PrefsStore::IsStorableText(backupText.substr(0, 64)),
              "writes succeed");
        Check(!store.HasUnsavedChanges(), "everything written");
    }
    if (mainGood) {
        Map kept;
        Check(engine::FilePrefsStore::Parse(Get(dir / "prefs.json.bak"), kept, error), "the kept copy parses");
    }
    sink.errors = 0;
    engine::FilePrefsStore reopened(dir, "prefs.json", fixedNow);
    Check(sink.errors == 0, "the written file loads without errors");
    Check(reopened.Entries() == afterSet, "the written file holds what was set");
    return 0;
}

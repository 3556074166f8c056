/*
 * Tests the preference stores, first through a contract run on both the memory and the file store,
 * then through the file store's dealings with the disk. Most file tests arrange prefs.json, its
 * .bak copy or a blocked temporary name, open a store on that directory and check its values, the
 * log and the files left behind. Corrupt content is moved aside and the backup used, while a file
 * that cannot be opened is left untouched and the store runs in memory. The log sink is created
 * before the calls whose messages are counted, and a fixed clock makes the names of moved files
 * predictable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/FilePrefsStore.h"
#include "engine/io/MemoryPrefsStore.h"
#include "engine/io/OutsideFile.h"
#include "engine/io/ProcessSetup.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_io::ReadText;
using testing_io::TempDir;
using testing_io::WriteText;

// 2027-01-15 08:00:00 UTC
const auto kStamp = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
// Injected as the store's clock: 1,800,000,000 seconds becomes the suffix 20270115T080000Z, which
// the tests below can then spell out in full.
FilePrefsStore::TimeSource FixedNow() {
    return [] { return kStamp; };
}

// The behaviour every store shares, run on both.
class PrefsStoreContract : public ::testing::TestWithParam<bool> {
protected:
    // Builds the store on the first call and returns the same one afterwards, so a test may call
    // it repeatedly without losing state.
    PrefsStore& Store() {
        if (!_store) {
            if (GetParam())
                _store = std::make_unique<FilePrefsStore>(_dir.Path(), "prefs.json", FixedNow());
            else
                _store = std::make_unique<MemoryPrefsStore>();
        }
        return *_store;
    }
    // Declared before _store: members are destroyed in reverse order, so the store goes while its
    // directory object still exists.
    TempDir _dir;
    std::unique_ptr<PrefsStore> _store;
};

TEST_P(PrefsStoreContract, GetsSetsAndDeletesStringsByKey) {
    PrefsStore& store = Store();
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a"), "");
    store.SetString("a", "{\"x\":1}");
    store.SetString("b", "");
    EXPECT_TRUE(store.HasKey("b")); // an empty value is still a key
    EXPECT_EQ(store.GetString("a"), "{\"x\":1}");
    store.SetString("a", "two");
    EXPECT_EQ(store.GetString("a"), "two");
    store.DeleteKey("a");
    // Deleting an absent key must do no harm, and the Save below must still succeed.
    store.DeleteKey("never there");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.Save());
}

TEST_P(PrefsStoreContract, RefusesTextThatIsNotUtf8) {
    PrefsStore& store = Store();
    store.SetString("k", "good");
    MemoryLogSink log;
    // 0xc3 opens a two-byte sequence that never gets its second byte, and 0xff is not valid
    // anywhere in UTF-8. A bad value leaves the old one in place, a bad key adds nothing, and each
    // refusal logs one error.
    store.SetString("k", "bad \xc3");
    store.SetString("\xff", "value");
    EXPECT_EQ(store.GetString("k"), "good");
    EXPECT_FALSE(store.HasKey("\xff"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    store.SetString("k", "caf\xc3\xa9 \xf0\x9f\x82\xa1"); // real UTF-8 is fine
    EXPECT_EQ(store.GetString("k"), "caf\xc3\xa9 \xf0\x9f\x82\xa1");
}

// The parameter picks the store: false for memory, true for file.
INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreContract, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

class FilePrefsStoreTest : public ::testing::Test {
protected:
    // Opens a new store on the same directory, as a restart would. Written as
    // Open()->SetString(...), the store is gone again at the end of the statement.
    std::unique_ptr<FilePrefsStore> Open() {
        return std::make_unique<FilePrefsStore>(_dir.Path(), "prefs.json", FixedNow());
    }
    fs::path Main() const { return _dir / "prefs.json"; }
    fs::path Backup() const { return _dir / "prefs.json.bak"; }
    // Sorted because directory iteration has no fixed order. Comparing the whole listing also
    // catches stray temporaries and unexpected copies.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_dir.Path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    TempDir _dir;
};

TEST_F(FilePrefsStoreTest, EverySetIsOnDiskWhenItReturns) {
    auto store = Open();
    EXPECT_FALSE(fs::exists(Main())); // nothing is written before the first change
    store->SetString("Fennimark.Holdem.UserSettings_Default", R"({"ActiveCardBackIndex":2})");
    std::map<std::string, std::string> onDisk;
    std::string error;
    // Parses the file while the store is still open, which shows that the write happened inside
    // SetString and not in the destructor.
    ASSERT_TRUE(FilePrefsStore::Parse(ReadText(Main()), onDisk, error)) << error;
    EXPECT_EQ(onDisk, store->Entries());
    EXPECT_FALSE(store->HasUnsavedChanges());

    // The old store must be gone before the new one opens, so the value can come from nowhere but
    // the disk.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetString("Fennimark.Holdem.UserSettings_Default"), R"({"ActiveCardBackIndex":2})");
}

TEST_F(FilePrefsStoreTest, KeepsThePreviousFileAndLeavesNoTemporaryBehind) {
    auto store = Open();
    store->SetString("k", "1");
    const std::string first = ReadText(Main());
    store->SetString("k", "2");
    EXPECT_EQ(ReadText(Backup()), first);
    const std::string second = ReadText(Main());
    store->SetString("k", "2"); // unchanged: no write
    // Had the repeated value been written, the backup would now hold "2" and the copy with "1"
    // would be lost. The delete below is a real change, so it does move the "2" file into the
    // backup.
    EXPECT_EQ(ReadText(Backup()), first);
    store->DeleteKey("k");
    EXPECT_EQ(ReadText(Backup()), second);
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST_F(FilePrefsStoreTest, CorruptFileIsMovedAsideLoggedAndThePreviousCopyUsed) {
    { Open()->SetString("k", "old"); }
    { Open()->SetString("k", "new"); } // prefs.json.bak now holds "old"
    // Without the closing brace the text is not valid JSON, although the key and value in it look
    // complete.
    WriteText(Main(), "{\"k\":\"new\""); // cut off
    MemoryLogSink log;
    auto store = Open();
    EXPECT_EQ(store->GetString("k"), "old");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not parse"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.json.corrupt-20270115T080000Z"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "restored the previous copy"));
    EXPECT_EQ(ReadText(_dir / "prefs.json.corrupt-20270115T080000Z"), "{\"k\":\"new\"");
    // The restored copy is the file again at once.
    std::map<std::string, std::string> onDisk;
    std::string error;
    ASSERT_TRUE(FilePrefsStore::Parse(ReadText(Main()), onDisk, error));
    EXPECT_EQ(onDisk.at("k"), "old");
}

TEST_F(FilePrefsStoreTest, FilesThatAreNotAMapOfStringsCountAsCorrupt) {
    // Several rows are valid JSON of the wrong shape, such as an array or a number as a value.
    // Others have trailing text, bytes that are not UTF-8, or a number too large for a double.
    for (const char* text : {"", "[]", "{\"k\":1}", "{\"k\":\"v\"} x", "\xff\xfe", "{\"k\":6e5666}"}) {
        SCOPED_TRACE(text);
        // Clears the file moved aside in the previous round. Its name would otherwise be taken,
        // since the clock is fixed, and the new one would get a numbered suffix.
        fs::remove_all(_dir.Path());
        fs::create_directories(_dir.Path());
        WriteText(Main(), text);
        MemoryLogSink log;
        auto store = Open();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(log.Count(LogLevel::Error), 2); // the reason, then where it went
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "starting with empty preferences"));
        // No prefs.json appears: starting empty writes nothing until a value changes.
        EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json.corrupt-20270115T080000Z"});
    }
}

TEST_F(FilePrefsStoreTest, BothCopiesCorruptStartsEmptyAndKeepsBothAside) {
    WriteText(Main(), "garbage");
    WriteText(Backup(), "more garbage");
    // Occupies the name the main file would get, so that one moves to the suffix -1. The backup's
    // name has its own prefix and is still free.
    WriteText(_dir / "prefs.json.corrupt-20270115T080000Z", "from an earlier start");
    MemoryLogSink log;
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json.bak.corrupt-20270115T080000Z",
                                                 "prefs.json.corrupt-20270115T080000Z",
                                                 "prefs.json.corrupt-20270115T080000Z-1"}));
    EXPECT_EQ(ReadText(_dir / "prefs.json.corrupt-20270115T080000Z-1"), "garbage");
    store->SetString("k", "v"); // and goes on working
    EXPECT_EQ(Open()->GetString("k"), "v");
}

TEST_F(FilePrefsStoreTest, MissingFileWithAKeptCopyRestoresIt) {
    WriteText(Backup(), R"({"k":"kept"})");
    MemoryLogSink log;
    EXPECT_EQ(Open()->GetString("k"), "kept");
    // An absent main file is not corruption, so the restore must not log an error.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(FilePrefsStoreTest, WriteCutShortLeavesTheOldFileAndItsTemporaryIsCleared) {
    { Open()->SetString("k", "whole"); }
    // A half-written temporary beside a whole main file. Opening must take the main file, delete
    // the temporary and log nothing, since no saved data is affected.
    WriteText(_dir / "prefs.json.tmp", "{\"k\":\"ha");
    MemoryLogSink log;
    auto store = Open();
    EXPECT_EQ(store->GetString("k"), "whole");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(fs::exists(_dir / "prefs.json.tmp"));
}

TEST_F(FilePrefsStoreTest, FailedWriteIsReportedKeptInMemoryAndRetriedBySave) {
    auto store = Open();
    store->SetString("k", "1");
    fs::create_directory(store->TempPath()); // the temporary file cannot be created
    MemoryLogSink log;
    // Memory takes the new value even though the disk write fails. The store stays marked as
    // unsaved, and Save tries again and returns false while the obstacle remains.
    store->SetString("k", "2");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not write"));
    EXPECT_EQ(store->GetString("k"), "2");
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_FALSE(store->Save());

    fs::remove(store->TempPath());
    // No new SetString is needed: Save writes the pending value itself once the path is free.
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(Open()->GetString("k"), "2");
}

// A preferences file that exists but cannot be opened is not corrupt: rolling back to the kept copy would
// lose the last save, and writing would replace a file that may be whole.
struct UnopenableFile {
    const char* Name;
    // Makes `path` unopenable; returns the opener the store is to use.
    OutsideFile::Opener (*Make)(const fs::path& path);
};

// Each row puts its own obstacle at the main file's path, after a good file and a backup have been
// written there.
const UnopenableFile kUnopenable[] = {
    // Tests run as root, where permission bits do not stop a read: the open itself is made to fail.
    {"permission_denied",
     [](const fs::path& path) -> OutsideFile::Opener {
         // Captures path by value because the opener outlives this call. It fails for that one
         // name and passes others to the real open, so the backup stays readable and a wrong
         // rollback would show up.
         return [path](const char* name, int flags) {
             if (path == name) {
                 errno = EACCES;
                 return -1;
             }
             return ::open(name, flags);
         };
     }},
    {"a_directory", [](const fs::path& path) -> OutsideFile::Opener {
         fs::remove(path);
         fs::create_directory(path);
         // An empty opener, since the obstacle is on the disk itself. The test also reads it as a
         // sign that the original file is gone.
         return {};
     }},
    {"a_fifo", [](const fs::path& path) -> OutsideFile::Opener {
         fs::remove(path);
         ::mkfifo(path.c_str(), 0644);
         return {};
     }},
    {"a_link_to_an_endless_device", [](const fs::path& path) -> OutsideFile::Opener {
         fs::remove(path);
         // The link resolves to a device that never ends, so reading it to the end would not
         // finish.
         fs::create_symlink("/dev/zero", path);
         return {};
     }},
};

class FilePrefsStoreUnopenableTest : public ::testing::TestWithParam<UnopenableFile> {
protected:
    TempDir _dir;
};

TEST_P(FilePrefsStoreUnopenableTest, IsLeftAloneAndTheRunGoesOnInMemorySayingSoOnce) {
    const fs::path main = _dir / "prefs.json";
    { FilePrefsStore(_dir.Path(), "prefs.json", FixedNow()).SetString("k", "older"); }
    { FilePrefsStore(_dir.Path(), "prefs.json", FixedNow()).SetString("k", "newest"); } // .bak holds "older"
    const std::string backup = ReadText(_dir / "prefs.json.bak");
    const OutsideFile::Opener open = GetParam().Make(main);
    // symlink_status looks at the link itself, not its target, so replacing the link by another
    // kind of file would be noticed.
    const auto status = fs::symlink_status(main).type();

    MemoryLogSink log;
    {
        // The inner scope destroys the store before the checks below, so whatever its destructor
        // logs or writes is counted too.
        FilePrefsStore store(_dir.Path(), "prefs.json", FixedNow(), open);
        EXPECT_TRUE(store.IsMemoryOnly());
        EXPECT_FALSE(store.HasKey("k")) << "no rollback to the kept copy";
        store.SetString("k", "this run");
        store.SetString("other", "too");
        EXPECT_EQ(store.GetString("k"), "this run");
        EXPECT_FALSE(store.Save());
    }
    // Opening, two sets and a failed Save together give a single error, so a long run does not
    // flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(fs::symlink_status(main).type(), status) << "the file stays where it is";
    EXPECT_EQ(ReadText(_dir / "prefs.json.bak"), backup);
    for (const auto& e : fs::directory_iterator(_dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();

    // The other rows deleted the real file to put their obstacle there. Only the row with a
    // failing opener still has "newest" on disk to read back.
    if (!open) return;
    // Once it can be opened again, nothing was lost.
    EXPECT_EQ(FilePrefsStore(_dir.Path(), "prefs.json", FixedNow()).GetString("k"), "newest");
}

INSTANTIATE_TEST_SUITE_P(Files, FilePrefsStoreUnopenableTest, ::testing::ValuesIn(kUnopenable),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(FilePrefsStoreTest, AFileTooLargeForPreferencesIsCorruptAndMovedAside) {
    { Open()->SetString("k", "old"); }
    { Open()->SetString("k", "new"); }
    // Growing the file to one byte over the limit makes it count as corrupt, not as unopenable: it
    // is moved aside and the backup's "old" is used.
    fs::resize_file(Main(), OutsideFile::kMaxSize + 1);
    MemoryLogSink log;
    auto store = Open();
    EXPECT_EQ(store->GetString("k"), "old");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "larger than"));
    // The full size shows that the file was moved whole and not cut down to the limit.
    EXPECT_EQ(fs::file_size(_dir / "prefs.json.corrupt-20270115T080000Z"), OutsideFile::kMaxSize + 1);
}

TEST_F(FilePrefsStoreTest, WritesThatKeepFailingAreReportedOnceUntilOneSucceeds) {
    auto store = Open();
    store->SetString("k", "0");
    fs::create_directory(store->TempPath());
    MemoryLogSink log;
    // Five failures in a row log one error. The successful write of "6" ends that run, so the
    // failure of "7" is logged again and the count reaches 2.
    for (int i = 1; i <= 5; ++i) store->SetString("k", std::to_string(i));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    fs::remove(store->TempPath());
    store->SetString("k", "6");
    EXPECT_FALSE(store->HasUnsavedChanges());
    fs::create_directory(store->TempPath());
    store->SetString("k", "7");
    EXPECT_EQ(log.Count(LogLevel::Error), 2) << "a new run of failures is reported again";
}

TEST_F(FilePrefsStoreTest, ASaveBeyondTheFileSizeLimitFailsWithAnErrorInsteadOfKillingTheGame) {
    { Open()->SetString("k", "small"); }
    const std::string before = ReadText(Main());
    // The size limit cannot be raised again by an ordinary process once its hard value is lowered,
    // so it is set in a child and the test process keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past RLIMIT_FSIZE raises SIGXFSZ, which kills a process by default. The test
        // relies on this call to prevent that, so the write fails with an error the store can
        // report.
        ProcessSetup::AtStart();
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        MemoryLogSink log;
        FilePrefsStore store(_dir.Path(), "prefs.json", FixedNow());
        // 10,000 characters cannot fit in 4096 bytes. The second value is one longer, so it is a
        // real change and a second failed write, yet the error count must stay at 1.
        store.SetString("k", std::string(10000, 'x'));
        store.SetString("k", std::string(10001, 'x'));
        // Expectations that fail in the child would not reach the parent's results, so the verdict
        // travels as the exit code, 0 or 3. Leaving through _exit also skips destructors,
        // including that of the copied _dir, which names the parent's directory.
        const bool ok = store.HasUnsavedChanges() && store.GetString("k").size() == 10001 &&
                        log.Count(LogLevel::Error) == 1 && log.Contains(LogLevel::Error, "File too large");
        ::_exit(ok ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(Main()), before) << "the old file stays";
    // No temporary is left by the failed writes, and no backup appears, because the one good save
    // had no earlier file to keep.
    EXPECT_EQ(Names(), (std::vector<std::string>{"prefs.json"}));
}

TEST_F(FilePrefsStoreTest, CreatesItsDirectoryOnDemand) {
    // Neither level exists yet, so the store has to create both.
    const fs::path nested = _dir / "a" / "b";
    FilePrefsStore store(nested, "prefs.json", FixedNow());
    store.SetString("k", "v");
    EXPECT_TRUE(fs::exists(nested / "prefs.json"));
}

TEST(PrefsStoreServiceTest, TheTestRuntimeServesAFreshMemoryStore) {
    EXPECT_EQ(PrefsStore::Find(), nullptr);
    {
        TestRuntime runtime;
        ASSERT_EQ(PrefsStore::Find(), &runtime.Prefs());
        PrefsStore::Current().SetString("k", "v");
        EXPECT_EQ(runtime.Prefs().GetString("k"), "v");
    }
    // A second runtime, made after the first is destroyed, must not see the "k" stored through the
    // first.
    TestRuntime next;
    EXPECT_FALSE(PrefsStore::Current().HasKey("k"));
}

TEST(FilePrefsStoreOpenTest, OpensInTheDataDirectoryOrFallsBackToMemory) {
    TempDir dir;
    // Stands in for getenv: it answers for one variable and returns null for others, as for unset
    // ones. The inner lambda owns a copy of the value, so the returned pointer stays valid as long
    // as that lambda lives.
    const auto env = [&](const std::string& value) {
        return [value](const char* name) -> const char* {
            return std::string(name) == "HOLDEM_DATA_DIR" ? value.c_str() : nullptr;
        };
    };
    {
        auto store = FilePrefsStore::OpenInDataDirectory(env((dir / "data").string()));
        store->SetString("k", "v");
    }
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));

    // A regular file sits where the data directory should be, so no directory can be made there
    // and the factory must hand back a memory store.
    WriteText(dir / "file", "not a directory");
    MemoryLogSink log;
    auto store = FilePrefsStore::OpenInDataDirectory(env((dir / "file").string()));
    // The result comes back as a general store pointer, so the cast is what tells which kind was
    // made.
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(store.get()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "last only for this run"));
}

} // namespace
} // namespace engine

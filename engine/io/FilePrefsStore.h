#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/io/DataDirectory.h"

#include "engine/io/OutsideFile.h"
#include "engine/io/PrefsStore.h"

namespace engine {

class Runtime;

// The preference map kept as one JSON object in a file, by default "prefs.json" in the data directory.
//
// Every change is written through at once: the game changes its records a few times a round (small texts,
// a few kilobytes) and never asks for a flush itself, so the file is up to date whenever a call returns and
// a crash or a kill loses nothing. Save() retries a write that failed; the destructor does the same.
//
// A write goes to "<file>.tmp-<pid>" in the same directory, is synced, and replaces the file by rename, after
// which the directory is synced; the file it replaces is kept as "<file>.bak". On load, a file that does not
// parse (or is larger than any preferences file could be) is moved aside as "<file>.corrupt-<UTC timestamp>"
// and the error logged; the store then goes on with the kept copy if that parses, else empty. A file that
// exists but cannot be opened (no permission, a directory, a FIFO...) is not corrupt: it is left alone and
// the run goes on in memory only. Nothing is ever silently dropped.
class FilePrefsStore final : public PrefsStore {
public:
    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    // `directory` is created when missing. `now` stamps the names of files moved aside.
    // `open` opens the files for reading (tests make it fail).
    explicit FilePrefsStore(std::filesystem::path directory, std::string fileName = "prefs.json",
                            TimeSource now = {}, OutsideFile::Opener open = {});
    ~FilePrefsStore() override;

    // The game's store: "prefs.json" in the data directory. When there is no data directory to be had, the
    // error is logged and the run goes on with preferences in memory.
    static std::unique_ptr<PrefsStore> OpenInDataDirectory(const DataDirectory::Environment& env);
    static std::unique_ptr<PrefsStore> OpenInDataDirectory();
    // Opens the game's store and makes it the runtime's PrefsStore service; the runtime closes it (writing
    // anything left unsaved) when it ends.
    static PrefsStore& InstallInDataDirectory(Runtime& runtime);

    FilePrefsStore(const FilePrefsStore&) = delete;
    FilePrefsStore& operator=(const FilePrefsStore&) = delete;

    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    void SetString(const std::string& key, std::string value) override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;

    const std::filesystem::path& FilePath() const { return _path; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TempPath() const;
    const std::map<std::string, std::string>& Entries() const { return _entries; }
    // True while a change has not reached the file (a write failed).
    bool HasUnsavedChanges() const { return _dirty; }
    // True when the file (or its kept copy) exists but could not be opened: the store then leaves both
    // alone and keeps this run's changes in memory.
    bool IsMemoryOnly() const { return _memoryOnly; }

    // The file text for a map, and back. Parse gives false for anything but an object of strings.
    static std::string Serialize(const std::map<std::string, std::string>& entries);
    static bool Parse(const std::string& text, std::map<std::string, std::string>& entries, std::string& error);

private:
    enum class FileState { Good, Missing, Unreadable, Corrupt };

    void Load();
    // Reads and parses `path`; `error` says what is wrong when it is unreadable or corrupt.
    FileState ReadFile(const std::filesystem::path& path, std::map<std::string, std::string>& entries,
                       std::string& text, std::string& error) const;
    void MoveAside(const std::filesystem::path& path) const;
    void GoMemoryOnly(const std::filesystem::path& path, const std::string& error);
    bool Write();

    std::filesystem::path _directory;
    std::filesystem::path _path;
    TimeSource _now;
    OutsideFile::Opener _open;
    std::map<std::string, std::string> _entries;
    // What the file holds now, as far as this store knows; empty when there is no good file.
    std::string _fileText;
    bool _hasGoodFile = false;
    bool _dirty = false;
    bool _memoryOnly = false;
    // The last write failed; the next failure is not logged again.
    bool _writeFailing = false;
};

} // namespace engine

/*
 * Keeps string preferences in a map and mirrors them to a JSON file, rewriting the whole file when
 * something changes. The constructor loads the main file or, failing that, the .bak copy, and
 * tries to move corrupt files aside. SetString and DeleteKey mark the map dirty and call Write,
 * which goes through a synced temporary file and a rename. A failed write leaves the map dirty, so
 * the next change, Save or the destructor tries again. A file that exists but cannot be read makes
 * the store memory-only for the run.
 */
#include "engine/io/FilePrefsStore.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/MemoryPrefsStore.h"
#include "engine/io/OutsideFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// Writes `text` to a new file at `path` and syncs it to the disk before closing.
bool WriteAndSync(const fs::path& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = ErrnoText(errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    // write may take less than it is offered: if 60 of 100 bytes go out, the next pass sends the
    // other 40. EINTR means a signal came before anything was written, so the same call is
    // repeated.
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = ErrnoText(errno);
            ::close(fd);
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The contents must reach the disk before Write renames this file into place, or a power cut
    // could leave the final name on an incomplete file.
    if (::fsync(fd) != 0) {
        error = ErrnoText(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        error = ErrnoText(errno);
        return false;
    }
    return true;
}

// Makes the renames in `directory` lasting too.
void SyncDirectory(const fs::path& directory) {
    // Syncing a file does not make its directory entry lasting; that takes an fsync on the folder.
    // This is best effort: a failure here does not turn the save into a failed one.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string UtcStamp(std::chrono::system_clock::time_point when) { return UtcText(when, "%Y%m%dT%H%M%SZ"); }

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    // += extends the file name itself, where / would add a component: "a.json" becomes
    // "a.json.bak".
    fs::path result = path;
    result += suffix;
    return result;
}

} // namespace

FilePrefsStore::FilePrefsStore(fs::path directory, std::string fileName, TimeSource now, OutsideFile::Opener open)
    : _directory(std::move(directory)), _path(_directory / fileName), _now(std::move(now)), _open(std::move(open)) {
    // The clock must be set before Load runs, because moving a corrupt file aside stamps its new
    // name with _now().
    if (!_now) _now = [] { return std::chrono::system_clock::now(); };
    std::error_code ec;
    fs::create_directories(_directory, ec);
    if (ec) Log::Error("Preferences: cannot create " + _directory.string() + " (" + ec.message() + ")");
    Load();
}

FilePrefsStore::~FilePrefsStore() {
    // Last chance for changes whose earlier write failed; a failure here loses them.
    if (_dirty && !_memoryOnly) Write();
}

std::unique_ptr<PrefsStore> FilePrefsStore::OpenInDataDirectory(const DataDirectory::Environment& env) {
    if (auto directory = DataDirectory::Ensure(env)) return std::make_unique<FilePrefsStore>(*directory);
    Log::Error("Preferences: no data directory; settings and statistics last only for this run");
    return std::make_unique<MemoryPrefsStore>();
}

std::unique_ptr<PrefsStore> FilePrefsStore::OpenInDataDirectory() {
    return OpenInDataDirectory([](const char* name) -> const char* { return std::getenv(name); });
}

PrefsStore& FilePrefsStore::InstallInDataDirectory(Runtime& runtime) {
    runtime.SetService<PrefsStore>(OpenInDataDirectory());
    return runtime.Service<PrefsStore>();
}

fs::path FilePrefsStore::BackupPath() const { return WithSuffix(_path, ".bak"); }
fs::path FilePrefsStore::TempPath() const { return OutsideFile::TempPathFor(_path); }

std::string FilePrefsStore::GetString(const std::string& key) const {
    const auto it = _entries.find(key);
    // A missing key and a stored empty string look the same here; HasKey tells them apart.
    return it == _entries.end() ? std::string() : it->second;
}

bool FilePrefsStore::HasKey(const std::string& key) const { return _entries.count(key) != 0; }

void FilePrefsStore::SetString(const std::string& key, std::string value) {
    // JSON text has to be UTF-8. Without this check Serialize would replace the bad bytes, and the
    // value would come back changed after a restart.
    if (!IsStorableText(key) || !IsStorableText(value)) {
        Log::Error("Preferences: refused a key or value that is not UTF-8 text");
        return;
    }
    const auto it = _entries.find(key);
    // Setting the same value again costs no disk write, unless an earlier write failed: then
    // _dirty is still set and even a repeat tries again.
    if (it != _entries.end() && it->second == value && !_dirty) return;
    _entries[key] = std::move(value);
    _dirty = true;
    Write();
}

void FilePrefsStore::DeleteKey(const std::string& key) {
    if (_entries.erase(key) == 0 && !_dirty) return;
    _dirty = true;
    Write();
}

// True when nothing is pending. In a memory-only run a changed map stays dirty, so this returns
// false from the first change on.
bool FilePrefsStore::Save() { return !_dirty || Write(); }

std::string FilePrefsStore::Serialize(const std::map<std::string, std::string>& entries) {
    // One member per line keeps the file readable; the values are record texts, escaped.
    // Every key and value was checked to be UTF-8 on the way in; replacing keeps a surprise from throwing.
    return nlohmann::json(entries).dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool FilePrefsStore::Parse(const std::string& text, std::map<std::string, std::string>& entries,
                           std::string& error) {
    nlohmann::json parsed;
    if (!OutsideFile::ParseJson(text, parsed, error)) return false;
    if (!parsed.is_object()) {
        error = std::string("the file holds a JSON ") + parsed.type_name() + ", not an object";
        return false;
    }
    // Entries are gathered here and handed over at the end, so a failed parse leaves the caller's
    // map as it was. One member that is not a string, as in {"volume": 5}, rejects the whole file.
    std::map<std::string, std::string> result;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            error = "the value of '" + key + "' is a JSON " + value.type_name() + ", not a string";
            return false;
        }
        result.emplace(key, value.get<std::string>());
    }
    entries = std::move(result);
    return true;
}

// Sorts the result of a read into the states Load acts on. An oversized file counts as corrupt and
// may be moved aside, while an unreadable one has to stay put. The error texts begin with a verb
// because Load and GoMemoryOnly print the path in front of them.
FilePrefsStore::FileState FilePrefsStore::ReadFile(const fs::path& path, std::map<std::string, std::string>& entries,
                                                   std::string& text, std::string& error) const {
    error.clear();
    OutsideFile::Result read = OutsideFile::Read(path, OutsideFile::kMaxSize, _open);
    switch (read.State) {
    case OutsideFile::Status::Missing: return FileState::Missing;
    case OutsideFile::Status::Unreadable: error = "cannot be read: " + read.Error; return FileState::Unreadable;
    case OutsideFile::Status::TooLarge: error = "is corrupt: " + read.Error; return FileState::Corrupt;
    case OutsideFile::Status::Read: break;
    }
    text = std::move(read.Text);
    if (!Parse(text, entries, error)) {
        error = "does not parse: " + error;
        return FileState::Corrupt;
    }
    return FileState::Good;
}

void FilePrefsStore::MoveAside(const fs::path& path) const {
    std::string error;
    const fs::path aside = OutsideFile::MoveAside(path, WithSuffix(path, ".corrupt-" + UtcStamp(_now())), error);
    if (!aside.empty())
        Log::Error("Preferences: moved " + path.string() + " aside to " + aside.string());
    else
        Log::Error("Preferences: could not move " + path.string() + " aside (" + error + ")");
}

void FilePrefsStore::GoMemoryOnly(const fs::path& path, const std::string& error) {
    // Not corrupt: it may be whole and only out of reach for now. Writing over it, or over its kept copy,
    // would lose it, so this run writes nothing at all.
    Log::Error("Preferences: " + path.string() + " " + error +
               "; it stays where it is, and this run's settings and statistics are kept in memory only");
    // With the flag set, Write returns at once and the destructor skips it, so neither file is
    // touched again.
    _entries.clear();
    _memoryOnly = true;
}

void FilePrefsStore::Load() {
    // Left over from writes that were cut short; the file they were meant to replace is still whole.
    OutsideFile::RemoveStaleTemps(_path);
    OutsideFile::RemoveStaleTemps(BackupPath());

    std::string error;
    // The raw text is kept besides the entries: Write needs it to recreate the backup where hard
    // links fail.
    const FileState main = ReadFile(_path, _entries, _fileText, error);
    if (main == FileState::Good) {
        _hasGoodFile = true;
        return;
    }
    // Must return before the backup is tried, since restoring that would write over a main file
    // that may be whole.
    if (main == FileState::Unreadable) return GoMemoryOnly(_path, error);
    if (main == FileState::Corrupt) {
        Log::Error("Preferences: " + _path.string() + " " + error);
        MoveAside(_path);
    }

    std::string backupText;
    const FileState backup = ReadFile(BackupPath(), _entries, backupText, error);
    if (backup == FileState::Good) {
        Log::Warning("Preferences: restored the previous copy " + BackupPath().string());
        // _hasGoodFile is still false here, so Write creates the main file from the restored
        // entries and leaves the .bak they came from alone.
        _dirty = true;
        Write();
        return;
    }
    if (backup == FileState::Unreadable) return GoMemoryOnly(BackupPath(), error);
    if (backup == FileState::Corrupt) {
        Log::Error("Preferences: " + BackupPath().string() + " " + error);
        MoveAside(BackupPath());
    }
    _entries.clear();
    // With no main file and no backup this is an ordinary first start, and nothing is logged.
    if (main == FileState::Corrupt) Log::Warning("Preferences: starting with empty preferences");
}

bool FilePrefsStore::Write() {
    if (_memoryOnly) return false; // said once, when the file could not be opened
    // The new text is complete on disk under a temporary name before the backup or the main file
    // changes, so a failure up to that point costs neither.
    const std::string text = Serialize(_entries);
    const fs::path temp = TempPath();
    std::string error;
    if (!WriteAndSync(temp, text, error)) {
        ::unlink(temp.c_str());
        // Once per run of failures: a full disk or the file-size limit fails every save until it is mended.
        if (!_writeFailing)
            Log::Error("Preferences: could not write " + temp.string() + " (" + error + "); changes kept in memory");
        _writeFailing = true;
        return false;
    }

    // Keep the file being replaced as the previous good copy. A hard link costs nothing and leaves the file
    // in place, so there is no moment without a whole preferences file; where links are not supported, the
    // copy is written out from memory.
    if (_hasGoodFile) {
        const fs::path backup = BackupPath();
        // link refuses a name that exists, so leftovers are cleared first. Renaming the finished
        // temporary over .bak keeps the older backup until its successor is ready.
        const fs::path backupTemp = OutsideFile::TempPathFor(backup);
        ::unlink(backupTemp.c_str());
        bool kept = ::link(_path.c_str(), backupTemp.c_str()) == 0 || WriteAndSync(backupTemp, _fileText, error);
        kept = kept && ::rename(backupTemp.c_str(), backup.c_str()) == 0;
        if (!kept) {
            ::unlink(backupTemp.c_str());
            // Losing the backup does not stop the save; the new main file still goes in below.
            Log::Warning("Preferences: could not keep the previous copy " + backup.string());
        }
    }

    // rename swaps the name in one step, so the path leads to either the old file or the new one.
    // A hard-linked .bak still refers to the old contents.
    if (::rename(temp.c_str(), _path.c_str()) != 0) {
        // Saved first because unlink may overwrite errno.
        const int e = errno;
        ::unlink(temp.c_str());
        if (!_writeFailing)
            Log::Error("Preferences: could not replace " + _path.string() + " (" + ErrnoText(e) +
                       "); changes kept in memory");
        _writeFailing = true;
        return false;
    }
    SyncDirectory(_directory);
    // From here on memory and disk agree: this text is what the next Write falls back on for its
    // backup, and _dirty is cleared at no earlier point.
    _fileText = text;
    _hasGoodFile = true;
    _dirty = false;
    if (_writeFailing) Log::Info("Preferences: saved again");
    _writeFailing = false;
    return true;
}

} // namespace engine

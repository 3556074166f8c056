/*
 * Loads and saves small JSON files so that damaged content is set aside and a save replaces the
 * old file in one step. A load gives back the parsed object or an empty one, and reports through a
 * flag whether the path may be written later. A save goes to a temporary file first, is synced,
 * then renamed over the target, so a reader sees either the old text or the new. Failures end up
 * in the log, not in exceptions raised here.
 */
#include "platform/gameservices/JsonFile.h"

#include "engine/core/Log.h"
#include "engine/io/OutsideFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {
namespace {

// One write may take fewer bytes than asked: of 10 bytes, 4 may go first, then the loop asks for
// the other 6 from offset 4. A signal before any byte was taken is retried; empty text succeeds
// without a write.
bool WriteAll(int fd, std::string_view text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string Describe(std::string_view what, const std::filesystem::path& file) {
    return std::string(what) + " (" + file.string() + ")";
}

} // namespace

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view what, const JsonShapeCheck& shape,
                            bool* writable) {
    if (writable != nullptr) *writable = true;
    const engine::OutsideFile::Result read = engine::OutsideFile::Read(file);
    std::string problem;
    switch (read.State) {
    // Not an error and not logged; the flag stays true so that a first save can create the file.
    case engine::OutsideFile::Status::Missing: return nlohmann::json::object();
    case engine::OutsideFile::Status::Unreadable:
        if (writable != nullptr) *writable = false;
        engine::Log::Error("Could not read " + Describe(what, file) + ": " + read.Error +
                           "; it stays where it is, starting empty and saving nothing to it this run");
        return nlohmann::json::object();
    case engine::OutsideFile::Status::TooLarge: problem = read.Error; break;
    case engine::OutsideFile::Status::Read: {
        nlohmann::json value;
        // Leaving the switch with `problem` filled leads to the move aside below.
        if (!engine::OutsideFile::ParseJson(read.Text, value, problem)) break;
        if (!value.is_object()) {
            problem = std::string("a JSON ") + value.type_name() + ", not an object";
            break;
        }
        // Runs last, so the check can rely on having an object.
        if (shape && !shape(value, problem)) break;
        return value;
    }
    }

    // Never overwrite an earlier bad copy: each one may still be wanted.
    std::filesystem::path base = file;
    base += ".corrupt";
    std::string error;
    const std::filesystem::path aside = engine::OutsideFile::MoveAside(file, base, error);
    if (aside.empty() && writable != nullptr) *writable = false; // still there: keep it
    engine::Log::Error("Unreadable " + Describe(what, file) + " (" + problem + ")" +
                       (aside.empty() ? " could not be moved aside (" + error + "); it stays where it is"
                                      : " moved aside to " + aside.string()) +
                       "; starting empty");
    return nlohmann::json::object();
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string_view what) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Leftovers of writes cut short by a crash; each process writes a temporary of its own.
    engine::OutsideFile::RemoveStaleTemps(file);
    const std::filesystem::path temp = engine::OutsideFile::TempPathFor(file);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        // Synced before the rename, or a crash could leave the final name on incomplete content.
        ok = WriteAll(fd, text) && ::fsync(fd) == 0;
        // The close stands first so that the descriptor is released even after a failed write.
        ok = ::close(fd) == 0 && ok;
    }
    const int writeErrno = errno;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
    }
    if (!ok) {
        // Built before the removal below, which reuses `ec`.
        const std::string reason = ec ? ec.message() : std::strerror(writeErrno);
        std::filesystem::remove(temp, ec);
        engine::Log::Error("Could not save " + Describe(what, file) + ": " + reason);
        return false;
    }
    // The rename is only durable once the folder itself is synced.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& value, std::string_view what) {
    // Invalid UTF-8 becomes a replacement character; the default handler would throw.
    return WriteFileAtomically(file, value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", what);
}

} // namespace platform

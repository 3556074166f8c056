/*
 * Reads, appends to, parses and renames files on a POSIX system, keeping nothing between calls.
 * Read and OpenForAppend both open without blocking, check on the open descriptor that it is a
 * regular file, and only then return to blocking mode. Text from Read can go on to ParseJson.
 * TempPathFor and RemoveStaleTemps must agree on the ".tmp-<pid>" name, since the second finds
 * leftovers by parsing what the first builds.
 */
#include "engine/io/OutsideFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Serves both ParseJson overloads. On failure `out` becomes null, so its earlier value is lost; on
// success `error` is left as it was.
template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) { // bad syntax, numbers beyond a double, bad UTF-8
        error = e.what();
    } catch (const std::exception& e) {
        error = e.what();
    }
    out = nullptr;
    return false;
}

} // namespace

OutsideFile::Result OutsideFile::Read(const fs::path& path, std::size_t limit, const Opener& open) {
    Result result;
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    // A custom opener must follow ::open: a negative result with errno set on failure, otherwise a
    // descriptor that Read closes.
    const int fd = open ? open(path.c_str(), flags) : ::open(path.c_str(), flags);
    if (fd < 0) {
        const int e = errno;
        // A missing file is no error: the result goes back with its default State.
        if (e == ENOENT) return result;
        result.State = Status::Unreadable;
        result.Error = std::strerror(e);
        return result;
    }
    struct stat info {};
    // Checking the descriptor, not the path, judges the very file that was opened, even if the
    // name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.State = Status::Unreadable;
        result.Error = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
        ::close(fd);
        return result;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    // Tested before the reserve below, so an oversized file costs no memory. A file of exactly
    // `limit` bytes is accepted.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > limit) {
        result.State = Status::TooLarge;
        result.Error = "larger than " + std::to_string(limit) + " bytes";
        ::close(fd);
        return result;
    }

    result.Text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.State = Status::Unreadable;
            result.Error = std::strerror(errno);
            result.Text.clear();
            ::close(fd);
            return result;
        }
        if (got == 0) break;
        result.Text.append(buffer, static_cast<std::size_t>(got));
        if (result.Text.size() > limit) { // grew while being read
            result.State = Status::TooLarge;
            result.Error = "larger than " + std::to_string(limit) + " bytes";
            result.Text.clear();
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    // An empty file also ends here, with empty Text, and so stays distinct from a missing one.
    result.State = Status::Read;
    return result;
}

// Creates the file if needed and returns a descriptor the caller must close, or -1 with `error`
// set.
int OutsideFile::OpenForAppend(const fs::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = std::string("not a regular file (") + KindOf(info.st_mode) + ")";
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

bool OutsideFile::Append(const fs::path& path, std::string_view text, std::string& error) {
    const int fd = OpenForAppend(path, error);
    if (fd < 0) return false;
    // A write may take only part of the text: if 6 of 10 bytes go out, the next pass sends the
    // other 4. A later failure leaves those 6 in the file.
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing written";
            ::close(fd);
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    // Some file systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool OutsideFile::ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    return Parse(text, out, error);
}

bool OutsideFile::ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
    return Parse(text, out, error);
}

// Tries `base`, then "base-1", "base-2" and so on until a name is free. Returns the name used, or
// an empty path with `error` set.
fs::path OutsideFile::MoveAside(const fs::path& path, const fs::path& base, std::string& error) {
    for (unsigned long n = 0;; ++n) {
        fs::path aside = base;
        if (n > 0) aside += "-" + std::to_string(n);
        // The kernel refuses to replace a name that exists, so a copy kept earlier (or made by another
        // process in the meantime) is never lost.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        const int e = errno;
        if (e == EEXIST) continue;
        if (e == EINVAL || e == ENOSYS) { // a file system without the flag
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link also counts as a taken
            // name.
            if (fs::exists(fs::symlink_status(aside, ec))) continue;
            if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
        }
        error = std::strerror(errno);
        return {};
    }
}

fs::path OutsideFile::TempPathFor(const fs::path& path) {
    fs::path temp = path;
    temp += ".tmp-" + std::to_string(::getpid());
    return temp;
}

// Call this before writing a temp file for `path`: one carrying this process's own pid is treated
// as stale and deleted.
void OutsideFile::RemoveStaleTemps(const fs::path& path) {
    fs::path legacy = path;
    legacy += ".tmp";
    ::unlink(legacy.c_str());

    const std::string prefix = path.filename().string() + ".tmp-";
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        pid_t pid = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [end2, parsed] = std::from_chars(first, last, pid);
        // The whole suffix must be a positive number: "12x" is skipped, and 0 or less would make
        // kill address process groups.
        if (parsed != std::errc() || end2 != last || pid <= 0) continue;
        // Signal 0 only probes. Failure with EPERM means the process exists, so only ESRCH marks
        // its file as abandoned.
        const bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
        if (gone) ::unlink(it->path().c_str());
    }
}

} // namespace engine

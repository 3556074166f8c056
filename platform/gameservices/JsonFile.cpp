#include "platform/gameservices/JsonFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace platform {
namespace {

bool WriteAll(int fd, const std::string& text) {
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

nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view what) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return nlohmann::json::object();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error("Could not read " + Describe(what, file) + "; starting empty");
        return nlohmann::json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json value = nlohmann::json::parse(text.str(), nullptr, false);
    if (!value.is_discarded() && value.is_object()) return value;

    // Never overwrite an earlier bad copy: each one may still be wanted.
    std::filesystem::path aside = file;
    aside += ".corrupt";
    for (int n = 1; std::filesystem::exists(aside, ec) && n < 1000; ++n) {
        aside = file;
        aside += ".corrupt-" + std::to_string(n);
    }
    std::filesystem::rename(file, aside, ec);
    engine::Log::Error("Unreadable " + Describe(what, file) + " moved aside to " + aside.string() +
                       (ec ? " (move failed: " + ec.message() + ")" : std::string()) + "; starting empty");
    return nlohmann::json::object();
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string_view what) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp";

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        ok = WriteAll(fd, std::string(text)) && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
    }
    const int writeErrno = errno;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
    }
    if (!ok) {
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
    return WriteFileAtomically(file, value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", what);
}

} // namespace platform

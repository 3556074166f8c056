#pragma once
// What the stand-in file fuzz targets share: a directory of their own (on tmpfs where there is one) that is
// emptied for every input and removed when the run ends, a quiet log that counts errors, and checks that
// abort with a reason.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzz_files {

namespace fs = std::filesystem;

inline void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

struct CountingSink final : engine::LogSink {
    int errors = 0;
    std::string all; // every message, for checks on what the log may never hold
    void Write(engine::LogLevel level, std::string_view message) override {
        if (level == engine::LogLevel::Error) ++errors;
        all.append(message);
        all += '\n';
    }
    void Clear() {
        errors = 0;
        all.clear();
    }
};

inline CountingSink& Sink() {
    static CountingSink sink;
    static const bool added = (engine::Log::AddSink(&sink), true);
    (void)added;
    return sink;
}

inline void RemoveDirectory();

// A fresh, empty directory for this input.
inline const fs::path& FreshDirectory(const char* name) {
    static const fs::path dir = [name] {
        const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::atexit(RemoveDirectory);
        return root / (std::string("holdem-") + name + "-" + std::to_string(::getpid()));
    }();
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
    return dir;
}

inline void RemoveDirectory() {
    // The name is rebuilt here: statics of FreshDirectory may be gone by now.
    const fs::path root = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::error_code ec;
    const std::string suffix = "-" + std::to_string(::getpid());
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind("holdem-", 0) == 0 && n.size() > suffix.size() &&
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
            fs::remove_all(it->path(), ec);
    }
}

inline void Put(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string Get(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace fuzz_files

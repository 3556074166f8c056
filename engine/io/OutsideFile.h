#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Files the game reads but does not control: the preferences, the stand-in services' files, settings files.
// Anyone can put anything there (a directory, a FIFO, a link to a device, a file of gigabytes), so every
// read goes through here: it never blocks, never reads without limit and never throws.
class OutsideFile {
public:
    // Larger files are taken for corrupt: the game's own files are a few kilobytes.
    static constexpr std::size_t kMaxSize = 16u * 1024u * 1024u;

    enum class Status {
        Read,       // Text holds the whole file
        Missing,    // no such file (nothing wrong)
        Unreadable, // it exists but cannot be read (no permission, not a regular file...): leave it alone
        TooLarge,   // over the size limit: corrupt, to be moved aside
    };
    struct Result {
        Status State = Status::Missing;
        std::string Text;
        // What went wrong, for the log ("not a regular file (a directory)", "Permission denied", ...).
        std::string Error;
    };

    // How a file is opened (::open by default); tests put failures in here.
    using Opener = std::function<int(const char* path, int flags)>;

    static Result Read(const std::filesystem::path& path, std::size_t limit = kMaxSize, const Opener& open = {});

    // Opens `path` for appending, creating it: a descriptor, or -1 with `error` set. Only a regular file is
    // taken, and a FIFO in its place never makes the open wait for a reader.
    static int OpenForAppend(const std::filesystem::path& path, std::string& error);
    // Appends `text` to `path` in one go. False with `error` set when it cannot.
    static bool Append(const std::filesystem::path& path, std::string_view text, std::string& error);

    // Parses JSON text without letting any of the library's exceptions out. False with `error` set (the
    // library's message) when the text is not JSON; `out` is then null.
    static bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error);
    static bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error);

    // Renames `path` to `base`, or to "<base>-1", "<base>-2", ... when that name is taken: a copy kept
    // earlier is never replaced. The name it got, or empty with `error` set.
    static std::filesystem::path MoveAside(const std::filesystem::path& path, const std::filesystem::path& base,
                                           std::string& error);

    // The temporary name a write of `path` by this process goes to: "<path>.tmp-<pid>", so two processes
    // never write the same temporary file.
    static std::filesystem::path TempPathFor(const std::filesystem::path& path);
    // Removes the temporaries of `path` left by processes that are gone (a write cut short), and the older
    // "<path>.tmp". Those of live processes stay: they may be writing now.
    static void RemoveStaleTemps(const std::filesystem::path& path);
};

} // namespace engine

#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Checks a stored object's members beyond its being an object; false with `why` set when they are not what
// the reader keeps there (the file is then treated as corrupt).
using JsonShapeCheck = std::function<bool(const nlohmann::json& value, std::string& why)>;

// The stand-ins keep their state in small JSON files in the data directory.
// Reading: a missing file is an empty object; a file that does not parse, is
// not an object, fails `shape` or is too large for such a file is moved aside
// as "<name>.corrupt" (or the first free "<name>.corrupt-N") with an error in
// the log, and the caller starts from an empty object, so nothing is silently
// lost. A file that exists but cannot be read (no permission, a directory, a
// FIFO...) is left where it is, logged, and `*writable` set to false: the
// caller must not write over it this run.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view what,
                            const JsonShapeCheck& shape = {}, bool* writable = nullptr);

// Writes `text` atomically (a temporary file of this process, fsync, rename,
// folder synced), creating the folder. A failure is logged and returns false; the previous file stays.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string_view what);

// Writes `value` atomically (temp file, fsync, rename), creating the folder.
// A failure is logged and returns false; the previous file stays intact.
bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& value, std::string_view what);

} // namespace platform

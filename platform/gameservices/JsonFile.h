#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string_view>

namespace platform {

// The stand-ins keep their state in small JSON files in the data directory.
// Reading: a missing file is an empty object; a file that does not parse (or
// is not an object) is moved aside as "<name>.corrupt" (or
// "<name>.corrupt-N" when that exists) with an error in the
// log, and the caller starts from an empty object, so nothing is silently lost.
nlohmann::json ReadJsonFile(const std::filesystem::path& file, std::string_view what);

// Writes `text` atomically (temp file, fsync, rename, folder synced), creating
// the folder. A failure is logged and returns false; the previous file stays.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, std::string_view what);

// Writes `value` atomically (temp file, fsync, rename), creating the folder.
// A failure is logged and returns false; the previous file stays intact.
bool WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& value, std::string_view what);

} // namespace platform

#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Finds a data file under assets/: first in $HOLDEM_ASSETS, then beside the
// source tree the build came from, then under the install prefix. A file
// missing from $HOLDEM_ASSETS is an error naming that folder, and the search
// goes on; an error lists every place it looked when the file is in none.
std::optional<std::filesystem::path> FindAssetPath(std::string_view relative);

} // namespace engine

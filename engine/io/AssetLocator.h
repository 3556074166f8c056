#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Finds a data file under assets/: first in $HOLDEM_ASSETS, then beside the
// source tree the build came from, then under the install prefix. Logs an
// error listing every place it looked when the file is in none of them.
std::optional<std::filesystem::path> FindAssetPath(std::string_view relative);

} // namespace engine

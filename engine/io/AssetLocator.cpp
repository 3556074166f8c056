/*
 * Turns a relative asset name into the path of an existing regular file by trying a short list of
 * root folders in order, the first hit winning. The list is built anew on each call from one
 * environment variable and up to two compile-time macros, so nothing is remembered between calls.
 */
#include "engine/io/AssetLocator.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::filesystem::path> FindAssetPath(std::string_view relative) {
    namespace fs = std::filesystem;
    const fs::path rel{std::string(relative)};
    if (rel.empty()) {
        Log::Error("Asset path is empty");
        return std::nullopt;
    }

    std::vector<fs::path> roots;
    const char* env = std::getenv("HOLDEM_ASSETS");
    const bool fromEnvironment = env != nullptr && *env != '\0';
    if (fromEnvironment) roots.emplace_back(env);
#ifdef HOLDEM_SOURCE_ASSETS_DIR
    roots.emplace_back(HOLDEM_SOURCE_ASSETS_DIR);
#endif
#ifdef HOLDEM_INSTALL_ASSETS_DIR
    roots.emplace_back(HOLDEM_INSTALL_ASSETS_DIR);
#endif

    std::string looked;
    for (size_t i = 0; i < roots.size(); ++i) {
        const fs::path candidate = roots[i] / rel;
        // With the error_code overload a folder that cannot be examined counts as a miss, so the
        // loop moves on to the next root instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
        if (!looked.empty()) looked += ", ";
        looked += candidate.string();
        // The folder the user chose lacks the file: say so before a built-in copy
        // answers instead, or an edited asset would be silently passed over.
        if (i == 0 && fromEnvironment && roots.size() > 1) {
            Log::Error("Asset " + rel.string() + " is not in the HOLDEM_ASSETS folder " + roots[0].string() +
                       "; looking in the built-in assets");
        }
    }
    // "nowhere" appears when the variable is unset or empty and the build defined neither macro.
    Log::Error("Asset not found: " + rel.string() + " (looked in: " + (looked.empty() ? "nowhere" : looked) +
               "; set HOLDEM_ASSETS to the assets folder)");
    return std::nullopt;
}

} // namespace engine

#pragma once
// Where the window tests leave their screenshots: HOLDEM_SHOT_DIR (the build folder's "screenshots" under
// ctest), else "screenshots" in the working folder.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_shots {

inline std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("HOLDEM_SHOT_DIR");
    std::filesystem::path base = dir != nullptr ? dir : "screenshots";
    std::filesystem::create_directories(base);
    return (base / name).string();
}

} // namespace testing_shots

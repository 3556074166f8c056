#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// One ad network's account keys, per store platform.
struct AdNetworkKeys {
    std::string Android;
    std::string Ios;
};

// The ad networks' keys are account data and live only in a settings file
// ("ads.json" in the data directory), never in the code:
//     {"Mediation": {"AppKey_Android": "…", "AppKey_iOS": "…"}, "EngineAds": {…}}
// Key values are never written to the log.
class AdSettings {
public:
    // "ads.json" in the data directory; empty when there is no data directory.
    static std::filesystem::path DefaultFile();

    // The keys of `network`. A missing file, network or key gives an empty key
    // (logged once per call); a key that `isWellFormed` rejects is dropped with
    // a warning that names the key but not its value.
    static AdNetworkKeys LoadKeys(const std::filesystem::path& file, std::string_view network,
                                  const std::function<bool(std::string_view)>& isWellFormed);
};

} // namespace platform

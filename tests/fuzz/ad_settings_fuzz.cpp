// Lays arbitrary bytes down as the ad settings file and loads both networks' keys from it. Checks that
// nothing throws, that a key is only ever one the file holds as text and the check accepts, and that no
// key value ever reaches the log.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/OutsideFile.h"
#include "platform/ads/AdSettings.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

using namespace fuzz_files;

bool WellFormed(std::string_view key) {
    if (key.size() < 4 || key.size() > 64) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string Expected(const nlohmann::json& root, const char* network, const char* key) {
    if (!root.is_object() || !root.contains(network) || !root[network].is_object()) return {};
    const nlohmann::json& section = root[network];
    if (!section.contains(key) || !section[key].is_string()) return {};
    const std::string value = section[key].get<std::string>();
    return WellFormed(value) ? value : std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = FreshDirectory("ads-fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / "ads.json";
    Put(file, text);
    nlohmann::json root;
    std::string error;
    const bool parsed = engine::OutsideFile::ParseJson(text, root, error);

    for (const char* network : {"Mediation", "EngineAds"}) {
        Sink().Clear();
        const platform::AdNetworkKeys keys = platform::AdSettings::LoadKeys(file, network, WellFormed);
        Check(keys.Android == (parsed ? Expected(root, network, "AppKey_Android") : std::string()), "Android key");
        Check(keys.Ios == (parsed ? Expected(root, network, "AppKey_iOS") : std::string()), "iOS key");
        // Keys are long random texts; a short one could turn up in a file name by chance.
        for (const std::string& key : {keys.Android, keys.Ios})
            if (key.size() >= 12) Check(Sink().all.find(key) == std::string::npos, "keys never reach the log");
    }
    Check(Get(file) == text, "the settings file is only read");
    return 0;
}

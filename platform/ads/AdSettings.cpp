#include "platform/ads/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/io/DataDirectory.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

namespace platform {

std::filesystem::path AdSettings::DefaultFile() {
    const auto dir = engine::DataDirectory::Resolve();
    return dir ? *dir / "ads.json" : std::filesystem::path();
}

AdNetworkKeys AdSettings::LoadKeys(const std::filesystem::path& file, std::string_view network,
                                   const std::function<bool(std::string_view)>& isWellFormed) {
    const std::string name(network);
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) {
        engine::Log::Info("No ad settings file" + (file.empty() ? std::string() : " " + file.string()) + "; " + name +
                          " has no keys");
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::Log::Error("Ad settings file " + file.string() + " is not a JSON object; " + name + " has no keys");
        return {};
    }
    auto section = root.find(name);
    if (section == root.end() || !section->is_object()) {
        engine::Log::Info("Ad settings file has no keys for " + name);
        return {};
    }
    auto read = [&](const char* keyName) -> std::string {
        auto it = section->find(keyName);
        if (it == section->end()) return {};
        if (!it->is_string() || (isWellFormed && !isWellFormed(it->get_ref<const std::string&>()))) {
            engine::Log::Warning("Ad settings: " + name + "." + keyName + " is malformed and was ignored");
            return {};
        }
        return it->get<std::string>();
    };
    AdNetworkKeys keys;
    keys.Android = read("AppKey_Android");
    keys.Ios = read("AppKey_iOS");
    return keys;
}

} // namespace platform

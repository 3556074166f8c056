/*
 * Reads one ad network's keys from a JSON settings file, going from path to file, to root object,
 * to the network's section, to the two keys. A failure at any stage before the keys is logged and
 * ends with both keys empty, so callers get a plain result and no error code.
 */
#include "platform/ads/AdSettings.h"

#include "engine/core/Log.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/OutsideFile.h"


#include <nlohmann/json.hpp>

namespace platform {

std::filesystem::path AdSettings::DefaultFile() {
    const auto dir = engine::DataDirectory::Resolve();
    return dir ? *dir / "ads.json" : std::filesystem::path();
}

AdNetworkKeys AdSettings::LoadKeys(const std::filesystem::path& file, std::string_view network,
                                   const std::function<bool(std::string_view)>& isWellFormed) {
    const std::string name(network);
    if (file.empty()) {
        engine::Log::Info("No ad settings file; " + name + " has no keys");
        return {};
    }
    const engine::OutsideFile::Result stored = engine::OutsideFile::Read(file);
    // A missing file counts as a normal setup and is logged as information; one that exists but
    // cannot be read is an error.
    if (stored.State == engine::OutsideFile::Status::Missing) {
        engine::Log::Info("No ad settings file " + file.string() + "; " + name + " has no keys");
        return {};
    }
    if (stored.State != engine::OutsideFile::Status::Read) {
        engine::Log::Error("Ad settings file " + file.string() + " cannot be read (" + stored.Error + "); " + name +
                           " has no keys");
        return {};
    }
    nlohmann::json root;
    std::string error;
    if (!engine::OutsideFile::ParseJson(stored.Text, root, error) || !root.is_object()) {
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
        // The type test must come first, because get_ref throws on a value that is not a string.
        // With no isWellFormed function, any string is accepted.
        if (!it->is_string() || (isWellFormed && !isWellFormed(it->get_ref<const std::string&>()))) {
            engine::Log::Warning("Ad settings: " + name + "." + keyName + " is malformed and was ignored");
            return {};
        }
        return it->get<std::string>();
    };
    AdNetworkKeys keys;
    // Each key is judged separately, so a malformed Android key still leaves a good iOS key in
    // place.
    keys.Android = read("AppKey_Android");
    keys.Ios = read("AppKey_iOS");
    return keys;
}

} // namespace platform

// Lays arbitrary bytes down as the remote configuration file, fetches it, and reads every member it holds
// as each type. Checks that nothing throws, that a value is taken exactly when it has the asked type (and
// fits it), that a failed fetch keeps the values of the last good one, and that the file is only read.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/OutsideFile.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

using namespace fuzz_files;

void CheckMember(const platform::LocalRemoteConfig& config, const std::string& key, const nlohmann::json& value) {
    const int32_t asInt = config.GetInt(key, 1234567);
    bool fits = false;
    if (value.is_number_unsigned()) fits = std::in_range<int32_t>(value.get<uint64_t>());
    else if (value.is_number_integer()) fits = std::in_range<int32_t>(value.get<int64_t>());
    Check(asInt == (fits ? static_cast<int32_t>(value.get<int64_t>()) : 1234567), "integers exactly when they fit");
    Check(config.GetBool(key, true) == (value.is_boolean() ? value.get<bool>() : true), "booleans");
    Check(config.GetString(key, "default") == (value.is_string() ? value.get<std::string>() : "default"), "texts");
    Check(config.GetSettingsString(key, "d") == config.GetString(key, "d"), "one file for both stores");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = FreshDirectory("remote-file-fuzz");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fs::path file = dir / "remote_config.json";
    Put(file, R"({"Known": 5})");
    platform::LocalRemoteConfig config(file);
    config.FetchConfigs({}, {"1.0.0"}, {});
    config.Pump();
    Check(config.GetInt("Known", 0) == 5, "the first fetch applies");

    Put(file, text);
    bool success = false;
    config.FetchConfigs({}, {"1.0.0"}, [&](const platform::ConfigResponse& response) {
        success = response.status == platform::ConfigResponse::Status::Success;
    });
    config.Pump();
    nlohmann::json root;
    std::string error;
    const bool good = engine::OutsideFile::ParseJson(text, root, error) && root.is_object();
    Check(success == good, "a fetch succeeds exactly when the file is a JSON object");
    if (!good) {
        Check(config.GetInt("Known", 0) == 5, "a failed fetch keeps the last good values");
    } else {
        for (const auto& [key, value] : root.items()) CheckMember(config, key, value);
        if (!root.contains("Known")) Check(config.GetInt("Known", 9) == 9, "a good fetch replaces the values");
    }
    Check(Get(file) == text, "the file is only read");
    return 0;
}

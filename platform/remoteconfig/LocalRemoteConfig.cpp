/*
 * Serves typed configuration values from a JSON file, with loading split into two steps. A fetch
 * reads and parses the file at once but only queues the outcome; the pump later makes the values
 * current and runs the callbacks. The getters look at the current values alone, so a fetch changes
 * nothing they return until it has been pumped. A missing key gives the caller's default silently,
 * while a value of the wrong type or range also logs a warning.
 */
#include "platform/remoteconfig/LocalRemoteConfig.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/OutsideFile.h"

namespace platform {

namespace {

void WarnWrongType(std::string_view key, const nlohmann::json& value, std::string_view wanted) {
    engine::Log::Warning("Remote config value '" + std::string(key) + "' is a " + value.type_name() + ", not " +
                         std::string(wanted) + "; using the default");
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file) : _file(std::move(file)) {}

bool LocalRemoteConfig::ParseValues(std::string_view text, std::string_view source, nlohmann::json& out) {
    std::string error;
    if (!engine::OutsideFile::ParseJson(text, out, error)) {
        engine::Log::Warning("Remote config " + std::string(source) + " is not valid JSON; no remote values");
        // The caller gets an empty object on failure, whatever the parser left in `out`.
        out = nlohmann::json::object();
        return false;
    }
    if (!out.is_object()) {
        engine::Log::Warning("Remote config " + std::string(source) + " holds a JSON " + out.type_name() +
                             ", not an object; no remote values");
        out = nlohmann::json::object();
        return false;
    }
    return true;
}

ConfigResponse LocalRemoteConfig::ReadFile(nlohmann::json& values) const {
    values = nlohmann::json::object();
    // Having no file configured is a failed fetch too, but one without a warning.
    if (_file.empty()) return {ConfigResponse::Status::Failed, "no remote configuration file"};

    const engine::OutsideFile::Result read = engine::OutsideFile::Read(_file);
    if (read.State != engine::OutsideFile::Status::Read) {
        engine::Log::Warning("Remote config file " + _file.string() + " cannot be read (" +
                             (read.Error.empty() ? std::string("missing") : read.Error) + "); no remote values");
        return {ConfigResponse::Status::Failed, "cannot read " + _file.string()};
    }
    if (!ParseValues(read.Text, _file.string(), values)) {
        return {ConfigResponse::Status::Failed, "bad remote configuration file " + _file.string()};
    }
    return {ConfigResponse::Status::Success, {}};
}

void LocalRemoteConfig::FetchConfigs(const UserAttributes&, const AppAttributes& app, FetchCompleted done) {
    _lastAppVersion = app.appVersion;
    Pending fetch;
    // The outcome is fixed here: an edit to the file between this call and the pump is not seen.
    fetch.Response = ReadFile(fetch.Values);
    fetch.Done = std::move(done);
    _pending.push_back(std::move(fetch));
    if (auto* runtime = engine::Runtime::Current()) {
        std::weak_ptr<int> life = _life;
        // The posted step may outlive this object, so it holds a weak reference and tests it
        // before touching `this`. When two fetches are queued before the first pump, that pump
        // completes both and the second finds nothing to do.
        runtime->Post([this, life] {
            if (!life.expired()) Pump();
        });
    }
}

void LocalRemoteConfig::Pump() {
    // A callback may start another fetch; that one completes on the next pump, not inside this one.
    auto completing = std::exchange(_pending, {});
    // Fetches complete in the order they were started, and each callback runs right after its own
    // values are in place. A success replaces the whole object without merging, so a key dropped
    // from the file falls back to its default.
    for (auto& fetch : completing) {
        // A failed fetch keeps what the last good one brought, as a cached configuration would.
        if (fetch.Response.status == ConfigResponse::Status::Success) _values = std::move(fetch.Values);
        if (fetch.Done) fetch.Done(fetch.Response);
    }
}

// The pointer leads into the current values and must not be kept across a pump, which may replace
// them. A member holding JSON null is still found, so the getters treat it as a wrong type.
const nlohmann::json* LocalRemoteConfig::Find(std::string_view key) const {
    const auto member = _values.find(key);
    return member == _values.end() ? nullptr : &*member;
}

int32_t LocalRemoteConfig::GetInt(std::string_view key, int32_t defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_number_integer()) {
        // The parser stores non-negative integers as unsigned and negative ones as signed, so each
        // is range-checked in its own type. 250 passes; 3000000000 exceeds 2147483647 and gives
        // the default. A number written as 5.0 is a float and ends at the type warning below.
        if (value->is_number_unsigned()) {
            const auto v = value->get<uint64_t>();
            if (std::in_range<int32_t>(v)) return static_cast<int32_t>(v);
        } else {
            const auto v = value->get<int64_t>();
            if (std::in_range<int32_t>(v)) return static_cast<int32_t>(v);
        }
        engine::Log::Warning("Remote config value '" + std::string(key) + "' is out of range; using the default");
        return defaultValue;
    }
    WarnWrongType(key, *value, "an integer");
    return defaultValue;
}

bool LocalRemoteConfig::GetBool(std::string_view key, bool defaultValue) const {
    const auto* value = Find(key);
    if (!value) return defaultValue;
    // No conversion is made: 0, 1 or "true" count as wrong types.
    if (value->is_boolean()) return value->get<bool>();
    WarnWrongType(key, *value, "a boolean");
    return defaultValue;
}

std::string LocalRemoteConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find(key);
    if (!value) return std::string(defaultValue);
    if (value->is_string()) return value->get<std::string>();
    WarnWrongType(key, *value, "a text");
    return std::string(defaultValue);
}

std::string LocalRemoteConfig::GetSettingsString(std::string_view key, std::string_view defaultValue) const {
    // One file stands for both stores.
    return GetString(key, defaultValue);
}

} // namespace platform

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Sent with every fetch so the service could target values by user or build. The user record has no fields.
struct UserAttributes {};
struct AppAttributes {
    std::string appVersion;
};

// How a fetch ended. The game does not look at it: whatever the service holds after the fetch is read
// through the getters, which fall back to the caller's defaults.
struct ConfigResponse {
    enum class Status : int32_t { Success, Failed };
    Status status = Status::Failed;
    std::string detail; // what went wrong, for the log; empty on success
};

// The remote-configuration service: values that can change without a new build (starting bankroll, whether a
// mode is offered, the minimum version). Values are only known once a fetch has completed; until then, and
// for keys the service does not have, every getter returns its default.
class RemoteConfig {
public:
    using FetchCompleted = std::function<void(const ConfigResponse&)>;

    virtual ~RemoteConfig() = default;

    // Starts a fetch. `done` runs on a later frame, never inside this call.
    virtual void FetchConfigs(const UserAttributes& user, const AppAttributes& app, FetchCompleted done) = 0;

    // The fetched application configuration. A value of another type than asked for is ignored (the
    // default is returned) with a warning.
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

    // The service's remote settings store, read by key.
    virtual std::string GetSettingsString(std::string_view key, std::string_view defaultValue) const = 0;
};

} // namespace platform

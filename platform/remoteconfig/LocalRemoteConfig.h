#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/remoteconfig/RemoteConfig.h"

namespace platform {

// The remote configuration served from a local JSON file: one object whose members are the keys, read by
// both the application configuration and the settings store, for example
//
//     { "BankrollStart": 250, "ShowdownVisible_VRN": false, "MinVersion_VRN": "1.2.0",
//       "URL_VRN": "https://example.org/holdem" }
//
// The file is read afresh at every fetch, so editing it between runs (or between fetches) changes what the
// game sees. With no file the service simply has no values. A file that cannot be read or is not a JSON
// object is logged and the values of the last good fetch stay; the fetch still completes, as failed.
class LocalRemoteConfig final : public RemoteConfig {
public:
    explicit LocalRemoteConfig(std::filesystem::path file = {});

    void FetchConfigs(const UserAttributes& user, const AppAttributes& app, FetchCompleted done) override;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    bool GetBool(std::string_view key, bool defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    std::string GetSettingsString(std::string_view key, std::string_view defaultValue) const override;

    // Completes the fetches started before this call: the fetched values become current, then each fetch's
    // callback runs. With a runtime current, a fetch asks for a pump on the next frame as a timed step, so
    // completion always arrives on a later frame; without one (plain unit tests) the caller pumps.
    void Pump();
    bool HasPendingFetch() const { return !_pending.empty(); }

    // Parses configuration text as the file would hold it. `source` names it in warnings. False, with a
    // warning and `out` empty, when the text is not a JSON object.
    static bool ParseValues(std::string_view text, std::string_view source, nlohmann::json& out);

    const std::filesystem::path& File() const { return _file; }
    // The app version the last fetch carried, as the service would see it.
    const std::string& LastRequestedAppVersion() const { return _lastAppVersion; }

private:
    struct Pending {
        nlohmann::json Values;
        ConfigResponse Response;
        FetchCompleted Done;
    };

    // The member `key`, or null when there are no values or no such member.
    const nlohmann::json* Find(std::string_view key) const;
    ConfigResponse ReadFile(nlohmann::json& values) const;

    std::filesystem::path _file;
    nlohmann::json _values = nlohmann::json::object();
    std::vector<Pending> _pending;
    std::string _lastAppVersion;
    // Lets a scheduled pump find out that the service was replaced or freed before its frame came.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

} // namespace platform

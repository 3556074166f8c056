#pragma once
#include <string>

#include "engine/core/Component.h"
#include "framework/dialog/IDialogSetupModel.h"
#include "platform/remoteconfig/RemoteConfig.h"

namespace holdem {

class ActionBroadcastEvent;
class DialogSpawnEvent;

// Applies the remote configuration to CrossSceneData (starting bankroll, whether Showdown is offered) and
// checks the app against the minimum version, queueing the update dialog when it is older. After every
// fetch it announces the new values on the action broadcast so the main menu can show or hide its buttons.
// One controller lives for the whole run; later copies destroy themselves.
//
// At start the controller asks the runtime's remote-configuration service (platform::RemoteConfig) for a
// fetch; its completion, on a later frame, runs ApplyRemoteSettings. Store links open through the runtime's
// engine::Application.
class RemoteSettingsCtrl : public engine::Component {
public:
    ActionBroadcastEvent* ActionSync = nullptr;
    DialogSpawnEvent* DialogSync = nullptr;
    DialogTemplate UpdateRequiredDlgTemplate;
    std::string AppStore_iOS;
    std::string AppStore_Galaxy;
    std::string AppStore_VRN; // the link the update dialog opens unless the remote settings give another
    std::string AppStore_Google;
    std::string AppStore_Amazon;
    std::string AppStore_WebGL;

    // The running app's version; empty means this build's own. Tests and tools set it.
    std::string AppVersion;

    void ApplyRemoteSettings(const platform::ConfigResponse& configResponse);
    void CheckUpdateRequired(const std::string& minVerStr);
    void Show_UpdateRequiredDlg();
    void LaunchAppStore();

    static RemoteSettingsCtrl* Instance() { return _instance; }
    // Whether the last fetch found this app older than the minimum version.
    bool IsUpdateRequired() const { return _updateRequired; }
    // Queues the update dialog again when an update is still required. The menu calls it at each of its
    // starts: a dialog queued in an earlier visit left with that scene.
    static void RequeueUpdateDialog();
    static void ResetForNewRun() { _instance = nullptr; }

    static constexpr const char* _backrollStart = "BankrollStart";
    // The largest starting bankroll the remote configuration may set: far above any real campaign's start,
    // and far enough below 2^31 that a campaign's first wins cannot run the bankroll into its limit.
    static constexpr int32_t kMaxBankrollStart = 1'000'000'000;
    static constexpr const char* _showdownVisible = "ShowdownVisible_VRN";
    static constexpr const char* _minVer = "MinVersion_VRN";
    static constexpr const char* _appStoreURL = "URL_VRN";

    // What travels with every fetch.
    platform::UserAttributes userAttributes;
    platform::AppAttributes appAttributes;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::string RunningVersion() const;
    platform::RemoteConfig* Config() const;

    static inline RemoteSettingsCtrl* _instance = nullptr;
    bool _updateRequired = false;
};

} // namespace holdem

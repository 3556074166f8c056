/*
 * Fetches the remote configuration once at start, writes the accepted values into CrossSceneData
 * and compares the running version with the configured minimum. The fetch's callback runs
 * ApplyRemoteSettings, which settles the bankroll, the Showdown flag and the version check before
 * it raises the update on ActionSync, so listeners read finished values. An outdated app sets
 * _updateRequired and queues a dialog whose button opens the store link. The flag outlives the
 * dialog, which lets RequeueUpdateDialog queue it again.
 */
#include "services/remote/RemoteSettingsCtrl.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "services/remote/VersionCheck.h"

namespace holdem {

void RemoteSettingsCtrl::OnCreate() {
    if (_instance && _instance != this) {
        Object().Destroy();
        return;
    }
    _instance = this;
    GetRuntime().Scenes().KeepAcrossScenes(Object());
}

void RemoteSettingsCtrl::OnDestroy() {
    // A later copy being destroyed must not clear the pointer to the controller that stays.
    if (_instance == this) _instance = nullptr;
}

void RemoteSettingsCtrl::OnStart() {
    if (_instance != this) return; // a copy on its way out never fetches
    platform::RemoteConfig* config = Config();
    if (!config) {
        engine::Log::Warning("No remote configuration service: remote settings keep their defaults");
        return;
    }
    appAttributes.appVersion = RunningVersion();
    // The fetch may answer after this component is gone, so the callback carries a weak token. The
    // token has to be tested first, since IsDestroyed() is itself a call on `this`.
    std::weak_ptr<const void> life = LifeToken();
    config->FetchConfigs(userAttributes, appAttributes, [this, life](const platform::ConfigResponse& response) {
        if (!life.expired() && !IsDestroyed()) ApplyRemoteSettings(response);
    });
}

platform::RemoteConfig* RemoteSettingsCtrl::Config() const {
    return GetRuntime().FindService<platform::RemoteConfig>();
}

std::string RemoteSettingsCtrl::RunningVersion() const {
    return AppVersion.empty() ? std::string(engine::Application::Version()) : AppVersion;
}

void RemoteSettingsCtrl::ApplyRemoteSettings(const platform::ConfigResponse&) {
    if (platform::RemoteConfig* config = Config()) {
        // The present value is passed as the fallback, so a configuration without this key leaves
        // the bankroll as it is.
        const int32_t bankrollStart = config->GetInt(_backrollStart, CrossSceneData::BankrollStart);
        // A campaign that starts with nothing (or owing) could never be played nor reloaded.
        if (bankrollStart > 0 && bankrollStart <= kMaxBankrollStart) {
            CrossSceneData::BankrollStart = bankrollStart;
        } else {
            engine::Log::Warning("Remote config value 'BankrollStart' must be positive and at most " +
                                 std::to_string(kMaxBankrollStart) + ", not " + std::to_string(bankrollStart) +
                                 "; keeping " + std::to_string(CrossSceneData::BankrollStart));
        }
        CrossSceneData::IsShowdownVisible = config->GetBool(_showdownVisible, CrossSceneData::IsShowdownVisible);
        CheckUpdateRequired(config->GetString(_minVer, ""));
    } else {
        CheckUpdateRequired("");
    }
    if (ActionSync) ActionSync->Raise_RemoteConfigUpdated();
}

void RemoteSettingsCtrl::CheckUpdateRequired(const std::string& minVerStr) {
    // Cleared first, so an earlier verdict does not survive a check that finds the app current or
    // cannot compare the versions.
    _updateRequired = false;
    switch (VersionCheck::Evaluate(RunningVersion(), minVerStr)) {
    // A version that cannot be compared never blocks the player: it is logged and no dialog is
    // queued.
    case VersionCheck::Result::NotAvailable:
        engine::Log::Warning("Version check not available");
        break;
    case VersionCheck::Result::UpdateRequired:
        _updateRequired = true;
        Show_UpdateRequiredDlg();
        break;
    case VersionCheck::Result::UpToDate:
        break;
    }
}

void RemoteSettingsCtrl::RequeueUpdateDialog() {
    // Being static, this can be called with no controller alive, so it tests for one before it
    // reads the flag.
    if (_instance && !_instance->IsDestroyed() && _instance->_updateRequired) _instance->Show_UpdateRequiredDlg();
}

void RemoteSettingsCtrl::Show_UpdateRequiredDlg() {
    if (!DialogSync) {
        engine::Log::Error("RemoteSettingsCtrl has no dialog channel for the update dialog");
        return;
    }
    auto dialog = std::make_shared<GenericDialogDataModel>();
    dialog->SetTemplate(UpdateRequiredDlgTemplate);
    // The dialog can outlive this controller; its button then does nothing instead of calling into
    // a destroyed object.
    std::weak_ptr<const void> life = LifeToken();
    dialog->Buttons.push_back({"Update", {}, [this, life] {
                                   if (!life.expired() && !IsDestroyed()) LaunchAppStore();
                               }});
    DialogSync->RaiseQueueDialogEvent(dialog);
}

void RemoteSettingsCtrl::LaunchAppStore() {
    platform::RemoteConfig* config = Config();
    const std::string url = config ? config->GetSettingsString(_appStoreURL, AppStore_VRN) : AppStore_VRN;
    auto* app = GetRuntime().FindService<engine::Application>();
    if (!app) {
        engine::Log::Warning("No application service: cannot open " + url);
        return;
    }
    // Only http and https links open; the application refuses anything else with a warning.
    app->OpenLink(url);
}

} // namespace holdem

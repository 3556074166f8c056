// Feeds arbitrary remote configuration files through the local service, the remote settings controller and
// the version check. The first line of the input is the running app's version, the rest is the file.
//
// Checked on every input: the starting bankroll stays positive, an update dialog is queued exactly when the
// version check says the app is older than a well-formed minimum, the broadcast follows every fetch, only
// http and https links are ever handed to the opener, and the version order is consistent (a version is
// never older than itself, comparing two versions either way gives opposite answers, trailing ".0" parts
// change nothing).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/ActionBroadcastListener.h"
#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/DialogSpawnListener.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "services/remote/RemoteSettingsCtrl.h"
#include "services/remote/VersionCheck.h"

namespace {

using holdem::VersionCheck;

// Ends the process at the first broken rule, which makes the fuzzer keep the input. World's
// destructor does not run then, so the configuration file also stays on disk.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

struct QuietSink final : engine::LogSink {
    void Write(engine::LogLevel, std::string_view) override {}
};

// Holds one running scene with the real controller, listeners and local service, and records what
// comes out of them: broadcasts in updates, dialogs in queued, links in opened. The callbacks
// capture this, so a World must stay at one address. The raw pointers refer to objects that the
// runtime holds.
struct World {
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    std::filesystem::path file;
    holdem::ActionBroadcastEvent* actions = nullptr;
    holdem::DialogSpawnEvent* dialogs = nullptr;
    holdem::RemoteSettingsCtrl* ctrl = nullptr;
    platform::LocalRemoteConfig* config = nullptr;
    int updates = 0;
    std::vector<holdem::DialogSetupRef> queued;
    std::vector<std::string> opened;

    World() {
        runtime.AddLogSink(std::make_unique<QuietSink>());
        file = std::filesystem::temp_directory_path() / ("holdem-remote-fuzz-" + std::to_string(::getpid()) + ".json");
        auto service = std::make_unique<platform::LocalRemoteConfig>(file);
        // The pointer is taken before the move empties service; moving a unique_ptr leaves the
        // object itself where it is.
        config = service.get();
        runtime.SetService<platform::RemoteConfig>(std::move(service));
        engine::Application::Options options;
        // Stands in for starting a program: it stores the link, expected as the second argument,
        // and reports success, so no browser opens during fuzzing. A command with fewer than two
        // arguments makes at() throw.
        options.Spawn = [this](const std::vector<std::string>& argv) {
            opened.push_back(argv.at(1));
            return true;
        };
        runtime.SetService<engine::Application>(std::make_unique<engine::Application>(options));
        actions = &runtime.Assets().GetOrCreate<holdem::ActionBroadcastEvent>("ActionBroadcast");
        dialogs = &runtime.Assets().GetOrCreate<holdem::DialogSpawnEvent>("DialogSpawn");
        // The callback copies actions and dialogs when the scene is built, so both must be set
        // before LoadScene. Controller and listeners get the same two event objects; with separate
        // ones, the counters below would stay at zero.
        runtime.Scenes().Register("MainMenu", [this](engine::Scene& scene) {
            auto& root = scene.CreateObject("RemoteSettings");
            auto& c = root.AddComponent<holdem::RemoteSettingsCtrl>();
            c.ActionSync = actions;
            c.DialogSync = dialogs;
            c.AppStore_VRN = "https://store.example/holdem";
            auto& menu = scene.CreateObject("Menu");
            auto& l = menu.AddComponent<holdem::ActionBroadcastListener>();
            l.Event = actions;
            l.RemoteConfigObserver.Bind(nullptr, [this] { ++updates; });
            auto& d = menu.AddComponent<holdem::DialogSpawnListener>();
            d.Event = dialogs;
            d.QueueDialogObserver.Bind(nullptr, [this](holdem::DialogSetupRef r) { queued.push_back(std::move(r)); });
        });
        // A well-formed empty file is in place before the scene starts, and the temporary stream
        // closes it at the end of this statement. Whatever startup adds to the records is cleared
        // before the first input is judged.
        std::ofstream(file) << "{}";
        runtime.Scenes().LoadScene("MainMenu");
        runtime.Tick(1.0f / 60.0f);
        runtime.Tick(1.0f / 60.0f);
        ctrl = holdem::RemoteSettingsCtrl::Instance();
        Check(ctrl != nullptr, "controller exists");
    }
    ~World() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
};

// Built on the first input and reused for the rest, which saves loading a scene each time.
// Anything an input changes therefore carries over unless the entry function resets it.
World& TheWorld() {
    static World world;
    return world;
}

void CheckOrder(std::string_view a, std::string_view b) {
    if (!VersionCheck::IsComparable(a)) return;
    Check(VersionCheck::Compare(a, a) == 0, "a version equals itself");
    Check(VersionCheck::Evaluate(a, a) == VersionCheck::Result::UpToDate, "a version is never older than itself");
    const std::string padded = std::string(a) + ".0.00";
    Check(VersionCheck::Compare(a, padded) == 0, "trailing zero parts change nothing");
    if (!VersionCheck::IsComparable(b)) {
        Check(VersionCheck::Evaluate(a, b) == VersionCheck::Result::NotAvailable, "bad minimum: no check");
        return;
    }
    // This needs Compare to return results of equal size both ways, such as -1 and 1; matching
    // signs alone would not pass.
    Check(VersionCheck::Compare(a, b) == -VersionCheck::Compare(b, a), "order is antisymmetric");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = TheWorld();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // "2.1\n{}" gives version 2.1 and the file {}. Without a newline the whole input becomes the
    // file and the version falls back to 1.0.0 below.
    const auto newline = input.find('\n');
    const std::string_view appVersion = newline == std::string_view::npos ? std::string_view{} : input.substr(0, newline);
    const std::string_view text = newline == std::string_view::npos ? input : input.substr(newline + 1);

    // The bankroll checked below is static state, so without this reset a value from an earlier
    // input could decide the result.
    holdem::CrossSceneData::ResetForNewRun();
    w.updates = 0;
    w.queued.clear();
    w.opened.clear();
    w.ctrl->AppVersion = appVersion.empty() ? "1.0.0" : std::string(appVersion);
    {
        // The block closes the stream, so the bytes are in the file before the fetch reads it.
        std::ofstream out(w.file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }

    bool completed = false;
    // The callback refers to the local completed, so it has to run before this function returns;
    // the single Tick below is where it is due.
    w.config->FetchConfigs({}, {w.ctrl->AppVersion}, [&](const platform::ConfigResponse& response) {
        completed = true;
        w.ctrl->ApplyRemoteSettings(response);
    });
    Check(!completed, "completion never runs inside the fetch");
    w.runtime.Tick(1.0f / 60.0f);
    Check(completed, "completion on the next frame");
    Check(w.updates == 1, "one broadcast per applied fetch");
    Check(holdem::CrossSceneData::BankrollStart > 0 &&
              holdem::CrossSceneData::BankrollStart <= holdem::RemoteSettingsCtrl::kMaxBankrollStart,
          "starting bankroll stays within its bounds");

    // The minimum is asked of the service and not parsed from text, because a failed fetch leaves
    // the values of the last good one in force. The expected dialog then follows the same value
    // the controller sees.
    const std::string minVersion = w.config->GetString("MinVersion_VRN", "");
    const bool older = VersionCheck::Evaluate(w.ctrl->AppVersion, minVersion) == VersionCheck::Result::UpdateRequired;
    Check(w.queued.size() == (older ? 1u : 0u), "update dialog exactly when the app is older");
    for (const auto& record : w.queued) {
        auto* dialog = dynamic_cast<holdem::GenericDialogDataModel*>(record.get());
        // The cast gives null for another kind of dialog, and the && chain stops there before
        // Buttons is touched.
        Check(dialog && dialog->Buttons.size() == 1 && dialog->Buttons[0].Text == "Update", "one Update button");
        dialog->Buttons[0].Action();
    }
    // Called directly as well, so the store link is tried even for inputs that queue no dialog.
    // Links from both routes land in opened and face the same test.
    w.ctrl->LaunchAppStore();
    for (const auto& url : w.opened) Check(engine::Application::IsOpenableLink(url), "only web links open");

    CheckOrder(w.ctrl->AppVersion, minVersion);
    // The second call with the arguments swapped also covers a usable minimum against an unusable
    // app version.
    CheckOrder(minVersion, w.ctrl->AppVersion);
    return 0;
}

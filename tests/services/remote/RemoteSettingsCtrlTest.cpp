/*
 * Runs the remote settings controller against a local service that takes its values from a JSON
 * file in a temp directory. StartMenu loads the scene and runs the frame in which the fetch goes
 * out; the answer comes on a later frame, fills the static cross-scene values, checks the minimum
 * version and raises a broadcast. Two listeners in the scene count the broadcasts and collect
 * queued dialogs, and a spawn hook records the links that would be opened. A file has to be
 * written before the fetch meant to read it, and the statics are reset at both ends of a test.
 */
#include "flow/StaticHolders.h"
#include "services/remote/RemoteSettingsCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/Application.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/ActionBroadcastListener.h"
#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/DialogSpawnListener.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/TestRuntime.h"

namespace holdem {
namespace {

using engine::LogLevel;
using engine::testing_io::TempDir;
using engine::testing_io::WriteText;

// The menu scene's share of it: the controller, a listener for the remote-updated broadcast and a dialog
// listener standing in for the dialog controller. The remote values come from a file in a temp directory;
// links go to a fake opener.
class RemoteSettingsCtrlTest : public ::testing::Test {
protected:
    engine::TestRuntime rt;
    TempDir dir;
    ActionBroadcastEvent& actions = rt.Assets().GetOrCreate<ActionBroadcastEvent>("ActionBroadcast");
    DialogSpawnEvent& dialogs = rt.Assets().GetOrCreate<DialogSpawnEvent>("DialogSpawn");
    int remoteUpdates = 0;
    // The references are moved in here, so a queued dialog can still be inspected and its button
    // pressed after the frame that queued it.
    std::vector<DialogSetupRef> queued;
    // One argument list per launch: the opener first, then the link, so tests look for the link at
    // index 1.
    std::vector<std::vector<std::string>> spawned;
    bool templateBuilt = false;

    RemoteSettingsCtrlTest() {
        // Runs before a scene is loaded, so the controller meets default values: a starting
        // bankroll of 100 and a visible Showdown.
        ResetStaticHolders();
        // The file need not exist yet; the version check test starts the menu without ever writing
        // one.
        rt.SetService<platform::RemoteConfig>(std::make_unique<platform::LocalRemoteConfig>(dir / "remote.json"));
        engine::Application::Options options;
        // Returning true reports a successful launch although no process is started.
        options.Spawn = [this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        };
        rt.SetService<engine::Application>(std::make_unique<engine::Application>(options));
        rt.Scenes().Register("MainMenu", [this](engine::Scene& scene) { Build(scene); });
    }
    ~RemoteSettingsCtrlTest() override {
        ResetStaticHolders();
    }

    // The text is the whole file. Tests that call this repeatedly rely on the new content
    // replacing the old, so keys from an earlier call are gone.
    void Remote(std::string_view json) { WriteText(dir / "remote.json", json); }

    // Runs on every load of the scene, so a second load makes a second controller and fresh
    // listeners. The counter and the lists belong to the fixture and carry on across loads.
    void Build(engine::Scene& scene) {
        auto& root = scene.CreateObject("RemoteSettings");
        auto& ctrl = root.AddComponent<RemoteSettingsCtrl>();
        ctrl.ActionSync = &actions;
        ctrl.DialogSync = &dialogs;
        ctrl.AppVersion = "1.2.0";
        ctrl.AppStore_VRN = "https://store.example/holdem";
        // The function must return a reference but has nothing to refer to. Since abort does not
        // return, that compiles, and a call would end the test run at once.
        ctrl.UpdateRequiredDlgTemplate = [this](engine::GameObject&) -> DialogBaseView& {
            templateBuilt = true;
            std::abort(); // never built here: no dialog controller in this scene
        };
        auto& menu = scene.CreateObject("Menu");
        auto& listener = menu.AddComponent<ActionBroadcastListener>();
        listener.Event = &actions;
        // Bound without an owner object: the lambda uses the fixture, which outlives the scene.
        listener.RemoteConfigObserver.Bind(nullptr, [this] { ++remoteUpdates; });
        auto& dialogListener = menu.AddComponent<DialogSpawnListener>();
        dialogListener.Event = &dialogs;
        dialogListener.QueueDialogObserver.Bind(nullptr, [this](DialogSetupRef r) { queued.push_back(std::move(r)); });
    }

    // Stops one frame short of the answer on purpose. A caller that wants the remote values
    // applied has to run another frame.
    RemoteSettingsCtrl& StartMenu() {
        rt.Scenes().LoadScene("MainMenu");
        rt.Frame(); // built and started: the fetch goes out
        return *RemoteSettingsCtrl::Instance();
    }
};

TEST_F(RemoteSettingsCtrlTest, AFetchAtStartAppliesTheValuesOnALaterFrameAndAnnouncesThem) {
    Remote(R"({"BankrollStart":250,"ShowdownVisible_VRN":false,"MinVersion_VRN":"1.0.0"})");
    StartMenu();
    EXPECT_EQ(CrossSceneData::BankrollStart, 100) << "nothing applies inside the start frame";
    EXPECT_EQ(remoteUpdates, 0);
    auto* service = static_cast<platform::LocalRemoteConfig*>(rt.FindService<platform::RemoteConfig>());
    // The version set in Build travels with the request, so the service knows which app is asking.
    EXPECT_EQ(service->LastRequestedAppVersion(), "1.2.0");

    rt.Frame();
    EXPECT_EQ(CrossSceneData::BankrollStart, 250);
    EXPECT_FALSE(CrossSceneData::IsShowdownVisible);
    EXPECT_EQ(remoteUpdates, 1);
    EXPECT_TRUE(queued.empty()) << "1.2.0 meets minimum 1.0.0";
    // More frames, so that a repeated fetch or a second broadcast would show in the count.
    rt.RunFrames(5);
    EXPECT_EQ(remoteUpdates, 1) << "one fetch, one announcement";
}

TEST_F(RemoteSettingsCtrlTest, MissingKeysKeepTheCurrentValuesAndTheBroadcastIsStillRaised) {
    // Both values differ from the defaults of 100 and true, so keeping them can be told apart from
    // resetting them.
    CrossSceneData::BankrollStart = 300;
    CrossSceneData::IsShowdownVisible = false;
    Remote("{}");
    StartMenu();
    rt.Frame();
    EXPECT_EQ(CrossSceneData::BankrollStart, 300);
    EXPECT_FALSE(CrossSceneData::IsShowdownVisible);
    EXPECT_EQ(remoteUpdates, 1);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Version check not available"));
    EXPECT_TRUE(queued.empty());
}

TEST_F(RemoteSettingsCtrlTest, BadValuesAreIgnoredWithAWarningAndLoseNothing) {
    // Each key has the wrong JSON type: text for a number, text for a boolean, a number for text.
    // They are judged one by one, and the broadcast still goes out.
    Remote(R"({"BankrollStart":"lots","ShowdownVisible_VRN":"no","MinVersion_VRN":7})");
    StartMenu();
    rt.Frame();
    EXPECT_EQ(CrossSceneData::BankrollStart, 100);
    EXPECT_TRUE(CrossSceneData::IsShowdownVisible);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "'BankrollStart'"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "'ShowdownVisible_VRN'"));
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "Version check not available"));
    EXPECT_EQ(remoteUpdates, 1);

    // The limits from both sides: 0 and -50 are not positive, 1000000001 is one over the cap, and
    // 2147483647 still fits a 32-bit int but is far beyond the cap.
    for (const char* bankroll : {"0", "-50", "1000000001", "2147483647"}) {
        rt.Logs().Clear();
        Remote(std::string(R"({"BankrollStart":)") + bankroll + "}");
        // This fetch goes straight to the service, so the controller does not hear of it. Once the
        // frame has delivered the new values, they are applied by hand; the empty response passed
        // in carries none, as they are read from the service.
        rt.FindService<platform::RemoteConfig>()->FetchConfigs({}, {}, [](const platform::ConfigResponse&) {});
        rt.Frame();
        RemoteSettingsCtrl::Instance()->ApplyRemoteSettings({});
        EXPECT_EQ(CrossSceneData::BankrollStart, 100) << bankroll;
        EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "must be positive and at most 1000000000")) << bankroll;
    }
    Remote(R"({"BankrollStart":1000000000})");
    rt.FindService<platform::RemoteConfig>()->FetchConfigs({}, {}, [](const platform::ConfigResponse&) {});
    rt.Frame();
    RemoteSettingsCtrl::Instance()->ApplyRemoteSettings({});
    EXPECT_EQ(CrossSceneData::BankrollStart, 1000000000) << "the largest start is taken";
}

TEST_F(RemoteSettingsCtrlTest, AnOlderAppQueuesOneUpdateDialogWhoseButtonOpensTheRemoteLink) {
    // The app is 1.2.0, below the minimum of 1.3.0. The remote link also differs from the store
    // link set in Build, so the launches below show which one was used.
    Remote(R"({"MinVersion_VRN":"1.3.0","URL_VRN":"https://remote.example/update"})");
    StartMenu();
    rt.Frame();
    ASSERT_EQ(queued.size(), 1u);
    auto* dialog = dynamic_cast<GenericDialogDataModel*>(queued[0].get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Title.empty());
    EXPECT_TRUE(dialog->Body.empty());
    // The template is handed over with the dialog but not called; calling it would abort the
    // process.
    EXPECT_TRUE(static_cast<bool>(dialog->Template()));
    EXPECT_FALSE(templateBuilt);
    ASSERT_EQ(dialog->Buttons.size(), 1u);
    EXPECT_EQ(dialog->Buttons[0].Text, "Update");
    EXPECT_FALSE(dialog->Buttons[0].Pic.IsSet());
    ASSERT_TRUE(static_cast<bool>(dialog->Buttons[0].Action));

    dialog->Buttons[0].Action();
    // The action is not used up by the first press, so two presses give two launches.
    dialog->Buttons[0].Action(); // may be pressed again
    EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", "https://remote.example/update"},
                                                              {"xdg-open", "https://remote.example/update"}}));
}

TEST_F(RemoteSettingsCtrlTest, TheStoreLinkFallsBackToTheDefaultAndOnlyWebLinksOpen) {
    // Without a URL_VRN key, the store link set in Build is used.
    Remote("{}");
    RemoteSettingsCtrl& ctrl = StartMenu();
    rt.Frame();
    ctrl.LaunchAppStore();
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0][1], "https://store.example/holdem");

    // None of these may reach the opener. Two use another scheme, one is https but contains a
    // space, and one is no link at all.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "https://x.example/a b", "; rm -rf ~"}) {
        spawned.clear();
        // dump() adds the quotes and escapes, so any of the links makes valid JSON.
        Remote(std::string(R"({"URL_VRN":)") + nlohmann::json(link).dump() + "}");
        // No callback and no apply step: LaunchAppStore looks the link up in the service when it
        // is called.
        rt.FindService<platform::RemoteConfig>()->FetchConfigs({}, {}, {});
        rt.Frame();
        ctrl.LaunchAppStore();
        EXPECT_TRUE(spawned.empty()) << link;
    }
}

TEST_F(RemoteSettingsCtrlTest, VersionCheckDecidesBetweenDialogNothingAndWarning) {
    RemoteSettingsCtrl& ctrl = StartMenu();
    struct Case {
        const char* App;
        const char* Min;
        bool Dialog;
        bool Warning;
    };
    // Parts are compared from the left: 1.1.9 is older than 1.2.0 because 1 < 2 decides before the
    // 9 is reached, and 2.0.0 passes 1.5.0 on its first part. The last two minimums cannot be read
    // as versions, so they give the warning and no dialog.
    for (const auto& c : {Case{"1.2.0", "1.2.0", false, false}, Case{"1.1.9", "1.2.0", true, false},
                          Case{"1.3.0", "1.2.0", false, false}, Case{"2.0.0", "1.2.0", false, false},
                          Case{"2.0.0", "1.5.0", false, false}, Case{"1.5.0", "1.4.9", false, false},
                          Case{"1.2.0", "", false, true}, Case{"1.2.0", "1.x", false, true}}) {
        queued.clear();
        rt.Logs().Clear();
        ctrl.AppVersion = c.App;
        ctrl.CheckUpdateRequired(c.Min);
        EXPECT_EQ(queued.size(), c.Dialog ? 1u : 0u) << c.App << " vs " << c.Min;
        EXPECT_EQ(rt.Logs().Contains(LogLevel::Warning, "Version check not available"), c.Warning)
            << c.App << " vs " << c.Min;
    }
}

TEST_F(RemoteSettingsCtrlTest, OneControllerLivesAcrossSceneLoads) {
    Remote(R"({"BankrollStart":250})");
    RemoteSettingsCtrl& first = StartMenu();
    rt.Frame();
    // Loading the same scene again builds a second controller, which must give way. If it fetched
    // first, the three frames below would raise the count to 2.
    rt.Scenes().LoadScene("MainMenu");
    rt.RunFrames(3);
    EXPECT_EQ(RemoteSettingsCtrl::Instance(), &first);
    EXPECT_EQ(rt.Scenes().ActiveScene()->FindRoot("RemoteSettings"), nullptr);
    EXPECT_EQ(remoteUpdates, 1) << "the copy never fetched";
}

TEST_F(RemoteSettingsCtrlTest, WithoutAServiceTheDefaultsStandAndTheGameGoesOn) {
    // The constructor has installed a service, so it has to be taken out before the scene starts
    // and the controller looks for it.
    rt.SetService<platform::RemoteConfig>(nullptr);
    StartMenu();
    rt.RunFrames(3);
    EXPECT_EQ(CrossSceneData::BankrollStart, 100);
    EXPECT_TRUE(rt.Logs().Contains(LogLevel::Warning, "No remote configuration service"));
}

} // namespace
} // namespace holdem

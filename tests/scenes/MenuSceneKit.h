#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/CrossSceneData.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PlatformStandIns.h"
#include "scenes/SceneKit.h"
#include "tests/engine/io/TempDir.h"
#include "tests/support/StaticHolderReset.h"
#include "tests/support/TestRuntime.h"

namespace holdem::testing_menu {

struct MenuSetup {
    bool TournamentEnabled = true;
    bool DevRun = false;
    bool WithPlatform = true;
    AdCtrl::AdProviders Ads = AdCtrl::AdProviders::MobileAds;
    std::string RemoteConfig; // file content; empty: no file
    bool RealTable = false;   // the game's own table scene instead of a bare one

    MenuSetup& Tournament(bool on) { TournamentEnabled = on; return *this; }
    MenuSetup& Dev(bool on) { DevRun = on; return *this; }
    MenuSetup& Platform(bool on) { WithPlatform = on; return *this; }
    MenuSetup& AdProvider(AdCtrl::AdProviders provider) { Ads = provider; return *this; }
    MenuSetup& Remote(std::string content) { RemoteConfig = std::move(content); return *this; }
    MenuSetup& Table() { RealTable = true; return *this; }
};

// The menu scene headless with the stand-ins of this machine in a fresh data directory, and a bare table
// scene that only counts its loads. Clicks go through the runtime's input at the button's centre, so
// whatever covers a button takes the tap as it would from a player.
class MenuSceneKit {
public:

    explicit MenuSceneKit(MenuSetup setup = MenuSetup()) {
        if (!setup.RemoteConfig.empty()) engine::testing_io::WriteText(dir / "remote_config.json", setup.RemoteConfig);
        engine::Application::Options app;
        app.DevRun = setup.DevRun;
        app.Spawn = [this](const std::vector<std::string>& argv) {
            Opened.push_back(argv.back());
            return true;
        };
        rt.SetService<engine::Application>(std::make_unique<engine::Application>(app));
        PlatformStandIns::Options options;
        options.DataDirectory = dir.Path();
        options.TournamentEnabled = setup.TournamentEnabled;
        if (setup.WithPlatform) {
            installed = PlatformStandIns::Install(rt, options);
        } else {
            CrossSceneData::IsTournamentEnabled = setup.TournamentEnabled;
        }
        MainMenuScene::Settings() = {};
        MainMenuScene::Settings().AdProvider = setup.Ads;
        MainMenuScene::Settings().StandInAdSeconds = 2.0f;
        MainMenuScene::Register(rt.Scenes());
        if (setup.RealTable) {
            GameTableScene::Register(rt.Scenes());
        } else {
            rt.Scenes().Register("GameTable", [this](engine::Scene& scene) {
                ++TableLoads;
                scene.CreateObject("Table");
            });
        }
    }
    ~MenuSceneKit() { MainMenuScene::Settings() = {}; }

    void LoadMenu() {
        rt.Scenes().LoadScene(MainMenuScene::Name);
        rt.RunFrames(2);
    }
    std::string ActiveScene() { return rt.Scenes().ActiveScene()->Name(); }

    // An object by its path from a root of the active scene, or of the kept scene.
    engine::GameObject* Find(std::string_view path) {
        if (auto* found = SceneKit::Find(*rt.Scenes().ActiveScene(), path)) return found;
        return SceneKit::Find(rt.Scenes().PersistentScene(), path);
    }
    engine::GameObject& Get(std::string_view path) {
        engine::GameObject* found = Find(path);
        if (!found) {
            throw std::runtime_error("no object " + std::string(path));
        }
        return *found;
    }
    template <class T>
    T& Get(std::string_view path) {
        T* component = Get(path).GetComponent<T>();
        if (!component) {
            throw std::runtime_error("no such component on " + std::string(path));
        }
        return *component;
    }
    std::string TextOf(std::string_view path) { return Get<engine::Text>(path).GetText(); }
    bool Shows(std::string_view path) {
        engine::GameObject* object = Find(path);
        return object && object->ActiveInHierarchy() && engine::CanvasGroup::EffectiveAlpha(*object) > 0.0f;
    }

    // A tap at the centre of the object, as the player would make it; then one frame.
    bool Tap(std::string_view path) {
        const engine::Rect rect = Get<engine::RectTransform>(path).WorldRect();
        const engine::Vec2 c = rect.Center();
        const bool reacted = rt.GetInput().Click({c.x, engine::CanvasScaler::ReferenceHeight - c.y});
        rt.Frame();
        return reacted;
    }
    void Key(std::string name) {
        rt.GetInput().PressKey(std::move(name));
        rt.Frame();
    }

    StaticHolderReset reset;
    engine::testing_io::TempDir dir;
    engine::TestRuntime rt;
    PlatformStandIns::Installed installed;
    int TableLoads = 0;
    std::vector<std::string> Opened;
};

} // namespace holdem::testing_menu

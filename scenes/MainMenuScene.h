#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "scenes/GameTableScene.h"
#include "services/ads/AdCtrl.h"

namespace engine {
class GameObject;
class Runtime;
class Scene;
class SceneManager;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class AudioCtrl;
class DialogSpawnEvent;
class MainMenuView;
class RemoteSettingsCtrl;
class ViewStackEvent;

// Scene data of the menu scene "MainMenu": the main menu and the views it opens, the menu overlay, the
// dialogs, the back key, and the controllers that live across scenes (audio, ads, remote settings).
class MainMenuScene {
public:
    static constexpr const char* Name = "MainMenu";
    // The shared channels' names in the runtime's asset registry.
    static constexpr const char* ActionChannelAsset = GameTableScene::ActionChannelAsset;
    static constexpr const char* ViewStackAsset = "ViewStackEvent";

    // Choices the app makes before the first load (from its command line).
    struct Options {
        AdCtrl::AdProviders AdProvider = AdCtrl::AdProviders::MobileAds;
        float StandInAdSeconds = 3.0f;
        // The link the update dialog opens unless the remote settings give another.
        std::string UpdateLink = "https://holdem-hustle.example.org/update";
    };
    static Options& Settings();

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::Scene& scene);

    static ActionBroadcastEvent& SharedActions(engine::Runtime& runtime);
    static ViewStackEvent& SharedViewStack(engine::Runtime& runtime);

    // The controllers kept across scenes, as roots of `scene`: "AudioCtrl", "AdCtrl", "RemoteSettings". A
    // later copy removes itself when it is created, so any scene may carry them.
    static void BuildServices(engine::Scene& scene);
    static AudioCtrl& BuildAudio(engine::Scene& scene);
    static AdCtrl& BuildAds(engine::Scene& scene);
    static RemoteSettingsCtrl& BuildRemoteSettings(engine::Scene& scene);

    // The help text of assets/help.txt as the help dialog shows it: headed sections whose bodies are broken
    // into lines of at most this many characters (the dialog's width at its font size; labels do not wrap).
    static constexpr size_t HelpLineLength = 44;
    struct HelpSection {
        std::string Heading;
        std::string Body;
    };
    static std::vector<HelpSection> HelpSections();
};

} // namespace holdem

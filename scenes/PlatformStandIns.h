#pragma once
#include <filesystem>

#include "platform/tournament/LocalTournament.h"

namespace engine {
class Runtime;
}

namespace platform {
class GameServicesScreens;
class LocalGameServices;
class LocalRemoteConfig;
class TournamentScreens;
} // namespace platform

namespace holdem {

// Installs the outside services' stand-ins of this machine into a runtime, with their own screens: the
// local tournament platform (the current platform for the shuffle, with the lobby and the game's own match
// delegate for a score that has no launch to return to), the game services (sign-in prompt, leaderboards
// and achievements lists, named from the game's tables), the remote configuration and analytics. The
// runtime owns them all as services; the app installs its preference store, application and audio itself.
// Install after ResetStaticHolders(): it sets CrossSceneData::IsTournamentEnabled from the options.
class PlatformStandIns {
public:
    struct Options {
        std::filesystem::path DataDirectory;
        // Empty: "remote_config.json" in the data directory when there is one (none: no remote values).
        std::filesystem::path RemoteConfigFile;
        // Off (--no-tournament): the menu offers the campaign, the statistics and the game services too.
        bool TournamentEnabled = true;
        // What the tournament does on a launch when its screens are not installed (tests).
        bool WithScreens = true;
        platform::LocalTournament::HeadlessLaunch Headless = platform::LocalTournament::HeadlessLaunch::Wait;
    };

    struct Installed {
        platform::LocalTournament* Tournament = nullptr;
        platform::TournamentScreens* TournamentScreens = nullptr;
        platform::LocalGameServices* GameServices = nullptr;
        platform::GameServicesScreens* GameServicesScreens = nullptr;
        platform::LocalRemoteConfig* RemoteConfig = nullptr;
    };

    static Installed Install(engine::Runtime& runtime, const Options& options);
};

} // namespace holdem

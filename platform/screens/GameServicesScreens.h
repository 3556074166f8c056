#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameservices/GameServices.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
} // namespace engine

namespace platform {

class LocalGameServices;

// The local game-services provider's own screens: the sign-in prompt, and the leaderboards and
// achievements lists. Like the tournament's screens they live in the persistent scene, over whatever the
// game shows. The provider's identifiers are opaque; the catalog gives each the name the lists show, in the
// order they show it.
class GameServicesScreens {
public:
    static constexpr const char* SignInRootName = "GameServicesSignIn";
    static constexpr const char* ListRootName = "GameServicesScreen";

    struct CatalogEntry {
        std::string Id;
        std::string Title;
    };

    GameServicesScreens(engine::Runtime& runtime, LocalGameServices& services);
    ~GameServicesScreens();
    GameServicesScreens(const GameServicesScreens&) = delete;
    GameServicesScreens& operator=(const GameServicesScreens&) = delete;

    void SetCatalog(std::vector<CatalogEntry> leaderboards, std::vector<CatalogEntry> achievements);

    // The provider's presenters call these.
    void PresentSignIn(std::function<void(bool success)> answer);
    void PresentScreen(GameServices::Screen screen);

    bool IsSignInShowing() const;
    bool IsScreenShowing() const;
    // Closes whatever is up; a sign-in prompt closed so answers "no".
    void CloseAll();

private:
    struct Shown {
        engine::GameObject* Root = nullptr;
        std::weak_ptr<const void> Life;
        bool Alive() const;
        void Destroy();
    };
    Shown Track(engine::GameObject& root);
    // Writes the provider's values into the list now up, in place: a report that lands while the list is
    // showing (the stored progress re-reported after a sign-in) shows at once.
    void Refresh();

    engine::Runtime& _runtime;
    LocalGameServices& _services;
    std::vector<CatalogEntry> _leaderboards;
    std::vector<CatalogEntry> _achievements;
    Shown _signIn;
    Shown _screen;
    GameServices::Screen _screenKind = GameServices::Screen::Leaderboards;
    // The answer owed to the provider for the prompt now up; it is given exactly once.
    std::shared_ptr<std::function<void(bool)>> _pendingAnswer;
};

} // namespace platform

#pragma once
#include <memory>

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace platform {

class LocalTournament;
class TournamentLobbyView;

// Shows the local tournament platform's own screens whenever the platform brings them up (a launch from
// the menu, the return after a reported score). The screens live in the runtime's persistent scene: they
// belong to the platform, not to a scene of the game, and must come up over the table after a score report
// as well as over the menu, and outlive the scene change that a choice in them starts.
class TournamentScreens {
public:
    static constexpr const char* RootName = "TournamentLobby";

    // Becomes `tournament`'s screen presenter for the lifetime of this object.
    TournamentScreens(engine::Runtime& runtime, LocalTournament& tournament);
    ~TournamentScreens();
    TournamentScreens(const TournamentScreens&) = delete;
    TournamentScreens& operator=(const TournamentScreens&) = delete;

    // Builds the lobby afresh (matches and results read now), replacing one still up.
    void Present();
    // The lobby now up, or null.
    TournamentLobbyView* Lobby() const;

    // The lobby's object tree under `parent`, inert.
    static TournamentLobbyView& BuildLobby(engine::GameObject& parent, LocalTournament& tournament);

private:
    engine::Runtime& _runtime;
    LocalTournament& _tournament;
    TournamentLobbyView* _lobby = nullptr;
    std::weak_ptr<const void> _lobbyLife;
};

} // namespace platform

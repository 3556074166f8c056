#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace platform {

class LocalTournament;

// The local tournament platform's lobby: its matches (a practice match first) with a play button each, the
// results reported so far, and a way back to the game. Whatever the player does here ends in exactly one
// call of the platform's match delegate: the first choice locks every button until the platform has
// answered, and a choice the platform refuses (a match that cannot begin) unlocks them again.
class TournamentLobbyView : public engine::Component {
public:
    LocalTournament* Platform = nullptr;
    std::vector<engine::Button*> PlayBtns; // by match index
    engine::Button* BackBtn = nullptr;
    engine::Text* StatusTxt = nullptr;

    void OnClick_Play(size_t index);
    void OnClick_Back();

    bool HasAnswered() const { return _answered; }

protected:
    void OnCreate() override;

private:
    void SetButtonsInteractable(bool on);
    // The lobby's work is done: it goes away (the platform is no longer showing).
    void Close();

    bool _answered = false;
};

} // namespace platform

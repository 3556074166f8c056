#include "platform/screens/TournamentLobbyView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/tournament/LocalTournament.h"

namespace platform {

// Bound when created, not before the first frame, so a tap in the frame the lobby appears counts.
void TournamentLobbyView::OnCreate() {
    for (size_t i = 0; i < PlayBtns.size(); ++i) {
        if (PlayBtns[i]) PlayBtns[i]->onClick.AddListener([this, i] { OnClick_Play(i); });
    }
    if (BackBtn) BackBtn->onClick.AddListener([this] { OnClick_Back(); });
}

void TournamentLobbyView::SetButtonsInteractable(bool on) {
    for (engine::Button* button : PlayBtns)
        if (button) button->Interactable = on;
    if (BackBtn) BackBtn->Interactable = on;
}

void TournamentLobbyView::OnClick_Play(size_t index) {
    if (_answered || !Platform) return;
    _answered = true;
    SetButtonsInteractable(false);
    if (!Platform->BeginMatch(index)) {
        // Nothing was called back: the player may choose again.
        _answered = false;
        SetButtonsInteractable(true);
        if (StatusTxt) StatusTxt->SetText("That match cannot start now. Pick another or go back.");
        return;
    }
    Close();
}

void TournamentLobbyView::OnClick_Back() {
    if (_answered || !Platform) return;
    _answered = true;
    SetButtonsInteractable(false);
    Platform->Exit();
    Close();
}

void TournamentLobbyView::Close() {
    // The whole screen goes, up to its root in the kept scene.
    engine::GameObject* root = &Object();
    while (root->Parent()) root = root->Parent();
    root->Destroy();
}

} // namespace platform

#pragma once
#include <functional>

#include "flow/GameAction.h"
#include "framework/dialog/IDialogSetupModel.h"
#include "engine/ui/Geometry.h"
#include "framework/viewstack/ViewStackBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class DialogSpawnEvent;
class OverlayPanel;

// The first view of the menu scene and the root of its view stack: the modes, the statistics, options and
// paytable views, the game-services screens, help, the menu overlay, exit and (in development runs) the bot
// test. Which buttons show depends on the tournament platform and the remote settings.
class MainMenuView : public ViewStackBase {
public:
    ActionBroadcastEvent* ActionSync = nullptr;
    DialogSpawnEvent* DialogSync = nullptr;
    DialogTemplate ResetSideHustleDlgTemplate;
    DialogTemplate HelpDlgTemplate;
    engine::Button* ShowdownBtn = nullptr;
    engine::Button* SideHustleBtn = nullptr;
    engine::Button* StatsBtn = nullptr;
    engine::Button* DeedsBtn = nullptr;
    engine::Button* WantedBtn = nullptr;
    engine::Button* OddsBtn = nullptr;
    engine::Button* OptionsBtn = nullptr;
    engine::Button* HelpBtn = nullptr;
    engine::Button* ExitBtn = nullptr;
    engine::Button* MenuBtn = nullptr;
    engine::Button* BotTestBtn = nullptr;
    engine::Text* VersionTxt = nullptr;
    OverlayPanel* MenuOverlay = nullptr;
    // Shown in Showdown's place while Showdown is not offered under the tournament platform, where it is the
    // only game: the menu says why there is nothing to play. May be absent.
    engine::GameObject* ShowdownClosedNote = nullptr;
    // Shown from a Showdown click until the tournament's screens come up, so the wait reads as one. May be
    // absent.
    engine::GameObject* LaunchingNote = nullptr;

    static void SetButtonActive(engine::Button* button, bool condition);
    static void AddClickListener(engine::Button* button, std::function<void()> callback);

    void OnRemoteSettingsUpdated();
    void LaunchGame(bool isBotTest = false);
    void LaunchGameDelayed(float delay);
    void LaunchSideHustle(bool adShown);
    void LaunchSideHustle_FromDlg(bool reset);
    void Show_RestartSideHustleDlg();
    void Show_HelpDlg();

    void OnClick_PlayShowdownMatch();
    void OnClick_PlaySideHustle();
    void OnClick_ViewStats();
    void OnClick_MostWanted();
    void OnClick_Deeds();
    void OnClick_Odds();
    void OnClick_Options();
    void OnClick_Help();
    void OnClick_Menu();
    void OnClick_Exit();
    void OnClick_BotTest();

    // The back key at the bottom of the menu's stack: closes the menu overlay when it is open, else opens
    // it (it holds Exit). Nothing while a launch is under way.
    void OnBackAtRoot();

    // Whether Showdown can be offered: the remote settings allow it and a tournament platform is there.
    static bool CanOfferShowdown();
    // True from the click that starts a game until the scene changes (or a failed launch gives input back).
    bool IsLaunching() const { return _launching; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate(float dt) override;
    void OnLateTick(float dt) override;

private:
    // Shows or hides Showdown by the offer; without it the campaign moves up into the space it leaves.
    void ArrangeModes();

    void Raise(GameAction action);
    void RefreshInput();
    // The menu stops taking input while a game is being started; it stays visible.
    void LockInput();
    void UnlockInput();
    void Quit();

    bool _launching = false;
    bool _modesPlaced = false;
    engine::Vec2 _sideHustleAt{};
};

} // namespace holdem

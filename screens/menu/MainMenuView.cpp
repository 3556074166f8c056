#include "screens/menu/MainMenuView.h"

#include <memory>
#include <utility>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "flow/MatchDelegate.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/dialog/GenericDialogDataModel.h"
#include "framework/ui/OverlayPanel.h"
#include "framework/viewstack/ViewStackEvent.h"
#include "platform/screens/ScreenKit.h"
#include "platform/tournament/TournamentPlatform.h"
#include "screens/menu/OptionsView.h"
#include "screens/menu/PayTableView.h"
#include "screens/menu/PlayerStatsView.h"
#include "services/ads/AdCtrl.h"
#include "services/analytics/AnalyticsModel.h"
#include "services/remote/RemoteSettingsCtrl.h"
#include "services/social/SocialCtrl.h"

namespace holdem {

namespace {
constexpr const char* kTableScene = "GameTable";
}

void MainMenuView::SetButtonActive(engine::Button* button, bool condition) {
    if (button) button->Object().SetActive(condition);
}

void MainMenuView::AddClickListener(engine::Button* button, std::function<void()> callback) {
    if (button && callback) button->onClick.AddListener(std::move(callback));
}

bool MainMenuView::CanOfferShowdown() {
    // A Showdown match can only start through the tournament platform; without one the button would lead
    // to a menu that has turned its input off for good.
    return CrossSceneData::IsShowdownVisible && platform::CurrentTournamentPlatform() != nullptr;
}

void MainMenuView::ArrangeModes() {
    const bool offered = CanOfferShowdown();
    SetButtonActive(ShowdownBtn, offered);
    if (ShowdownClosedNote) ShowdownClosedNote->SetActive(!offered && CrossSceneData::IsTournamentEnabled);
    if (!ShowdownBtn || !SideHustleBtn) return;
    auto* showdown = ShowdownBtn->Object().GetComponent<engine::RectTransform>();
    auto* campaign = SideHustleBtn->Object().GetComponent<engine::RectTransform>();
    if (!showdown || !campaign) return;
    if (!_modesPlaced) {
        _modesPlaced = true;
        _sideHustleAt = campaign->AnchoredPosition;
    }
    // Halfway into Showdown's place: the space it leaves is shared above and below the campaign.
    const float between = (_sideHustleAt.y + showdown->AnchoredPosition.y) * 0.5f;
    campaign->AnchoredPosition = offered ? _sideHustleAt : engine::Vec2{_sideHustleAt.x, between};
}

void MainMenuView::OnCreate() {
    ViewStackBase::OnCreate();
    ArrangeModes();
    const bool standalone = !CrossSceneData::IsTournamentEnabled;
    SetButtonActive(SideHustleBtn, standalone);
    SetButtonActive(StatsBtn, standalone);
    SetButtonActive(WantedBtn, standalone);
    SetButtonActive(DeedsBtn, standalone);
}

void MainMenuView::OnStart() {
    PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    if (!stats.IsLoaded) stats.LoadStats();
    UserSettingsModel& settings = CrossSceneData::UserSettings;
    settings.LoadSettings();
    // A stored level outside 0..1 (an edited or damaged file) plays as the nearest level there is.
    for (auto [level, name] : {std::pair{&settings.MusicVolume, "music"}, std::pair{&settings.SFXVolume, "effects"}}) {
        const float clamped = OptionsView::Level(*level);
        if (clamped != *level) {
            engine::Log::Warning(std::string("Stored ") + name + " volume " + std::to_string(*level) +
                                 " is outside 0 to 1; using " + std::to_string(clamped));
            *level = clamped;
        }
    }
    if (ActionSync) {
        // The saved volumes reach the audio controller whether it started before this view or after it.
        ActionSync->Raise_SetMusicVolume(settings.MusicVolume);
        ActionSync->Raise_SetSfxVolume(settings.SFXVolume);
    }
    Raise(GameAction::Show_Main);
    if (VersionTxt) VersionTxt->SetText(std::string("v ") + engine::Application::Version());

    AddClickListener(ShowdownBtn, [this] { OnClick_PlayShowdownMatch(); });
    AddClickListener(SideHustleBtn, [this] { OnClick_PlaySideHustle(); });
    AddClickListener(StatsBtn, [this] { OnClick_ViewStats(); });
    AddClickListener(WantedBtn, [this] { OnClick_MostWanted(); });
    AddClickListener(DeedsBtn, [this] { OnClick_Deeds(); });
    AddClickListener(OddsBtn, [this] { OnClick_Odds(); });
    AddClickListener(OptionsBtn, [this] { OnClick_Options(); });
    AddClickListener(HelpBtn, [this] { OnClick_Help(); });
    AddClickListener(MenuBtn, [this] { OnClick_Menu(); });
    AddClickListener(ExitBtn, [this] { OnClick_Exit(); });

    const auto* app = GetRuntime().FindService<engine::Application>();
    SetButtonActive(BotTestBtn, app && app->IsDevRun());
    AddClickListener(BotTestBtn, [this] { OnClick_BotTest(); });

    Show();

    if (CrossSceneData::HasLowBankroll() && !CrossSceneData::IsFirstSideHustleCampaign())
        AdCtrl::PreloadAd(AdCtrl::Placements::ResetBankroll);

    // An update that is still required is asked for again at every return to the menu: the dialog of an
    // earlier visit went with that scene.
    RemoteSettingsCtrl::RequeueUpdateDialog();
}

void MainMenuView::OnUpdate(float) { RefreshInput(); }

// Again after the frame's updates, so a view closed by a key in this frame gives the menu back before the
// next tap, not a frame later.
void MainMenuView::OnLateTick(float) { RefreshInput(); }

void MainMenuView::RefreshInput() {
    if (!CanvasGrp || !IsShown()) return;
    // Only the menu itself takes input: not while a view of the stack, a dialog, the menu overlay or a
    // stand-in's screen is over it (their keyboard shortcuts would reach the buttons beneath), nor once a game is being started.
    const bool covered = (ViewStackSync && ViewStackSync->Count() > 0) || !DialogSystemController::IsIdle() ||
                         (MenuOverlay && MenuOverlay->IsShown()) || platform::ScreenKit::AnyShowing(GetRuntime());
    CanvasGrp->Interactable = !_launching && !covered;
}

void MainMenuView::Raise(GameAction action) {
    if (ActionSync) ActionSync->Raise_Action(action);
}

void MainMenuView::LockInput() {
    _launching = true;
    if (!CanvasGrp) return;
    CanvasGrp->Interactable = false;
    CanvasGrp->BlocksInput = false;
}

void MainMenuView::UnlockInput() {
    _launching = false;
    if (LaunchingNote) LaunchingNote->SetActive(false);
    if (!CanvasGrp) return;
    CanvasGrp->Interactable = true;
    CanvasGrp->BlocksInput = true;
}

void MainMenuView::OnRemoteSettingsUpdated() { ArrangeModes(); }

void MainMenuView::LaunchGame(bool isBotTest) {
    CrossSceneData::IsBotTest = isBotTest;
    engine::SceneManager& scenes = GetRuntime().Scenes();
    if (isBotTest) {
        // Bot matches run on the engine's random source and need no match from the platform: the table
        // scene starts the harness itself.
        scenes.LoadScene(kTableScene);
        return;
    }
    if (CrossSceneData::IsShowdown()) {
        platform::TournamentPlatform* tournament = platform::CurrentTournamentPlatform();
        if (!tournament) {
            engine::Log::Warning("Tournament platform not available; Showdown cannot start");
            UnlockInput();
            Raise(GameAction::Show_Main);
            return;
        }
        // The platform owns the delegate from here: it outlives this scene, which the delegate replaces.
        tournament->LaunchPlatform(std::make_shared<MatchDelegate>());
        return;
    }
    AnalyticsModel::Analytics_GameMode(CrossSceneData::GameMode);
    scenes.LoadScene(kTableScene);
}

void MainMenuView::LaunchGameDelayed(float delay) {
    After(delay, [this] { LaunchGame(false); });
}

void MainMenuView::LaunchSideHustle(bool) {
    CrossSceneData::GameMode = GameModes::SideHustle;
    LockInput();
    LaunchGame(false);
}

void MainMenuView::LaunchSideHustle_FromDlg(bool reset) {
    if (!reset) {
        LaunchSideHustle(false);
        return;
    }
    // One reload per choice, even if a second tap reaches the menu before the ad takes over the screen.
    if (_launching) return;
    LockInput();
    CrossSceneData::CurrentPlayerStats.StartNewSideHustle(CrossSceneData::BankrollStart);
    AdCtrl::ShowAd(AdCtrl::Placements::ResetBankroll, *this, [this](bool adShown) { LaunchSideHustle(adShown); });
}

void MainMenuView::Show_RestartSideHustleDlg() {
    if (!DialogSync) {
        engine::Log::Error("MainMenuView has no dialog channel for the reload dialog");
        return;
    }
    auto dialog = std::make_shared<GenericDialogDataModel>();
    dialog->SetTemplate(ResetSideHustleDlgTemplate);
    dialog->Title = "Reload";
    dialog->Body = "Current Bankroll<br>$" + std::to_string(CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll) +
                   "<br><br>New Bankroll<br>$" + std::to_string(CrossSceneData::BankrollStart);
    std::weak_ptr<const void> life = LifeToken();
    dialog->Buttons.push_back({"No", {}, [this, life] {
                                   if (!life.expired()) LaunchSideHustle_FromDlg(false);
                               }});
    dialog->Buttons.push_back({"Yes", {}, [this, life] {
                                   if (!life.expired()) LaunchSideHustle_FromDlg(true);
                               }});
    DialogSync->RaiseQueueDialogEvent(dialog);
}

void MainMenuView::Show_HelpDlg() {
    if (!DialogSync) {
        engine::Log::Error("MainMenuView has no dialog channel for the help dialog");
        return;
    }
    auto dialog = std::make_shared<GenericDialogDataModel>();
    dialog->SetTemplate(HelpDlgTemplate);
    // The template carries every text; its one button only closes the dialog.
    dialog->Buttons.push_back({});
    DialogSync->RaiseQueueDialogEvent(dialog);
}

void MainMenuView::OnClick_PlayShowdownMatch() {
    if (_launching) return;
    CrossSceneData::GameMode = GameModes::Showdown;
    Raise(GameAction::Click_Showdown);
    LockInput();
    if (LaunchingNote) LaunchingNote->SetActive(true);
    LaunchGameDelayed(1.7f);
}

void MainMenuView::OnClick_PlaySideHustle() {
    if (_launching) return;
    CrossSceneData::GameMode = GameModes::SideHustle;
    Raise(GameAction::Click_SideHustle);
    if (CrossSceneData::HasZeroBankroll()) {
        if (!CrossSceneData::IsFirstSideHustleCampaign()) {
            LaunchSideHustle_FromDlg(true);
            return;
        }
        CrossSceneData::CurrentPlayerStats.StartNewSideHustle(CrossSceneData::BankrollStart);
    } else if (CrossSceneData::HasLowBankroll()) {
        Show_RestartSideHustleDlg();
        return;
    }
    LaunchSideHustle(false);
}

void MainMenuView::OnClick_ViewStats() {
    AnalyticsModel::Analytics_LaunchView(LaunchViews::Ledger);
    LaunchNextView<PlayerStatsView>();
}

void MainMenuView::OnClick_MostWanted() {
    AnalyticsModel::Analytics_LaunchView(LaunchViews::Wanted);
    Raise(GameAction::Click_Leaderboard);
    SocialCtrl::ShowLeaderboardUI();
}

void MainMenuView::OnClick_Deeds() {
    AnalyticsModel::Analytics_LaunchView(LaunchViews::Deeds);
    Raise(GameAction::Click_Achievements);
    SocialCtrl::ShowAchievementUI();
}

void MainMenuView::OnClick_Odds() {
    AnalyticsModel::Analytics_LaunchView(LaunchViews::Odds);
    LaunchNextView<PayTableView>();
}

void MainMenuView::OnClick_Options() {
    AnalyticsModel::Analytics_LaunchView(LaunchViews::Swag);
    Raise(GameAction::Click_Options);
    LaunchNextView<OptionsView>();
}

void MainMenuView::OnClick_Help() {
    AnalyticsModel::Analytics_LaunchView(LaunchViews::Help);
    Show_HelpDlg();
}

void MainMenuView::OnClick_Menu() {
    Raise(GameAction::Click_Menu);
    if (MenuOverlay) MenuOverlay->ActivateOverlay();
}

void MainMenuView::OnClick_Exit() { Quit(); }

void MainMenuView::OnClick_BotTest() {
    if (_launching) return;
    CrossSceneData::GameMode = GameModes::Showdown;
    LockInput();
    LaunchGame(true);
}

void MainMenuView::OnBackAtRoot() {
    // A dialog or a stand-in's screen over the menu takes the key itself.
    if (_launching || !MenuOverlay || !DialogSystemController::IsIdle()) return;
    if (platform::ScreenKit::AnyShowing(GetRuntime())) return;
    if (MenuOverlay->IsShown()) MenuOverlay->DeactivateOverlay();
    else OnClick_Menu();
}

void MainMenuView::Quit() {
    if (auto* app = GetRuntime().FindService<engine::Application>()) {
        app->Quit();
        return;
    }
    engine::Log::Warning("No application to quit");
}

} // namespace holdem

/*
 * Exercises the main menu as a player meets it: each test builds a MenuSceneKit, loads the menu,
 * and then works on it with taps on hierarchy paths, keys, or direct calls. Time moves only when a
 * test runs frames or seconds, so what is checked between two steps is the state at that moment.
 * Results are read from object texts, the active scene, logs, prefs, mixer levels and the static
 * CrossSceneData, which carries the chosen mode, the player's stats and the settings between the
 * menu and the table. Setup that the menu has to find at its start, such as stored prefs or a
 * bankroll, goes in after the kit is built and before LoadMenu.
 */
#include "tests/scenes/MenuSceneKit.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "framework/ui/OverlayPanel.h"
#include "services/social/SocialCtrl.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/viewstack/ViewStackEvent.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/remoteconfig/LocalRemoteConfig.h"
#include "platform/screens/TournamentScreens.h"
#include "platform/tournament/LocalTournament.h"
#include "screens/menu/MainMenuView.h"
#include "services/ads/AdProvider_StandIn.h"
#include "services/audio/AudioCtrl.h"

namespace holdem {
namespace {

using engine::LogLevel;
using testing_menu::MenuSceneKit;
using testing_menu::MenuSetup;

// Ends in a slash so that a button name can be appended directly. The menu object itself is
// therefore addressed as "Canvas/MainMenu", written out without this prefix.
constexpr const char* kMenu = "Canvas/MainMenu/";

// A missing object counts as inactive, so false means "not there or not shown" and the two are not
// told apart. ActiveInHierarchy also takes the parents into account: a button that is on under a
// hidden parent gives false.
bool Active(MenuSceneKit& kit, const std::string& name) {
    engine::GameObject* object = kit.Find(kMenu + name);
    return object && object->ActiveInHierarchy();
}

// In these cases ShowdownBtn follows the platform, BotTestBtn follows the dev flag, and the
// campaign buttons appear when the tournament switch is off or the dev flag is on. The second case
// shows the dev flag winning: tournament and dev are both true, and everything is offered.
TEST(MainMenuSceneTest, ButtonsFollowTheTournamentSwitchTheDevFlagAndThePlatform) {
    struct Case {
        bool Tournament;
        bool Dev;
        bool Platform;
        bool Showdown, Campaign, BotTest;
    };
    for (const Case& c : {Case{true, false, true, true, false, false}, Case{false, true, true, true, true, true},
                          Case{false, false, false, false, true, false}}) {
        // The checks below are the same for each case, so the trace is what tells which
        // combination of switches a failure belongs to.
        SCOPED_TRACE(testing::Message() << "tournament " << c.Tournament << " dev " << c.Dev << " platform "
                                        << c.Platform);
        // A kit of its own per case, because the switches are handed over at construction and the
        // menu has to be built under them.
        MenuSceneKit kit(MenuSetup().Tournament(c.Tournament).Dev(c.Dev).Platform(c.Platform));
        kit.LoadMenu();
        EXPECT_EQ(Active(kit, "ShowdownBtn"), c.Showdown);
        for (const char* name : {"SideHustleBtn", "StatsBtn", "WantedBtn", "DeedsBtn"})
            EXPECT_EQ(Active(kit, name), c.Campaign) << name;
        for (const char* name : {"OddsBtn", "OptionsBtn", "HelpBtn", "MenuBtn"}) EXPECT_TRUE(Active(kit, name)) << name;
        EXPECT_EQ(Active(kit, "BotTestBtn"), c.BotTest);
        // kMenu is a plain character pointer, so it has to become a std::string before a literal
        // can be added to it.
        EXPECT_EQ(kit.TextOf(std::string(kMenu) + "VersionTxt"), std::string("v ") + engine::Application::Version());
        EXPECT_EQ(kit.TextOf(std::string(kMenu) + "ShowdownBtn/Text"), "Showdown");
    }
}

// Follows one match all the way round: menu, lobby, table, score, lobby again, menu. The steps
// depend on each other, which is why the lookups that later steps need are ASSERTs and the rest
// are EXPECTs.
TEST(MainMenuSceneTest, ShowdownWaitsThenTheLobbyPlaysAMatchAndTheScoreLeadsBackThroughOneDelegateCall) {
    MenuSceneKit kit;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/ShowdownBtn"));
    // The menu takes nothing more while the launch is on its way, and says what it is waiting for.
    EXPECT_FALSE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
    EXPECT_TRUE(Active(kit, "LaunchingTxt"));
    // These two steps bracket the 1.7 s launch delay: at 1.6 s the lobby must not exist yet, at
    // 1.8 s it must. If the delay changes, both numbers have to move with it, and so do the other
    // tests that wait 1.8 or 2.0 s for the lobby.
    kit.rt.RunSeconds(1.6);
    EXPECT_EQ(kit.Find(platform::TournamentScreens::RootName), nullptr);
    kit.rt.RunSeconds(0.2);
    ASSERT_NE(kit.Find("TournamentLobby"), nullptr) << "the lobby comes up 1.7 s after the click";
    EXPECT_EQ(kit.TextOf("TournamentLobby/Screen/Matches/Match0/NameTxt"), "Practice Showdown");

    ASSERT_TRUE(kit.Tap("TournamentLobby/Screen/Matches/Match0/PlayMatchBtn_0"));
    kit.rt.Frame();
    EXPECT_EQ(kit.ActiveScene(), "GameTable");
    EXPECT_EQ(kit.TableLoads, 1);
    // Has to stop the test when empty, since the next line dereferences the optional.
    ASSERT_TRUE(CrossSceneData::MatchInfo.has_value());
    EXPECT_EQ(CrossSceneData::MatchInfo->Id, 1001u);
    EXPECT_EQ(kit.Find("TournamentLobby"), nullptr);

    // The match ends: the platform shows its screens over the table, with the score just sent.
    kit.installed.Tournament->ReportFinalScore(1234);
    kit.rt.Frame();
    ASSERT_NE(kit.Find("TournamentLobby"), nullptr);
    EXPECT_EQ(kit.TextOf("TournamentLobby/Screen/LastResultTxt"), "1,234 pts");
    EXPECT_EQ(kit.TextOf("TournamentLobby/Screen/Results/Result0/NameTxt"), "Practice Showdown");
    EXPECT_EQ(kit.TextOf("TournamentLobby/Screen/Results/Result0/ScoreTxt"), "1,234 pts");

    // A double tap on Back leaves once.
    const engine::Rect back = kit.Get<engine::RectTransform>("TournamentLobby/Screen/LobbyBackBtn").WorldRect();
    // The world rectangle measures y from the bottom, while the click takes it from the top of a
    // 1920 high screen, so the centre is flipped: a centre at y 200 is clicked at 1720. Clicking a
    // fixed point, with no frame run in between, lets the second click land where the first did
    // while the button's scene is still up. It must be refused there and then.
    const engine::Vec2 at{back.Center().x, 1920.0f - back.Center().y};
    EXPECT_TRUE(kit.rt.GetInput().Click(at));
    EXPECT_FALSE(kit.rt.GetInput().Click(at));
    kit.rt.RunFrames(2);
    EXPECT_EQ(kit.ActiveScene(), "MainMenu");
    EXPECT_FALSE(kit.installed.Tournament->IsShowing());
    // Still the single load from the start of the match: reporting the score and going back did
    // not load the table again.
    EXPECT_EQ(kit.TableLoads, 1);
    EXPECT_TRUE(kit.Get<MainMenuView>("Canvas/MainMenu").CanvasGrp->Interactable)
        << "a new menu takes input again";
}

TEST(MainMenuSceneTest, ASubmitWithNoMatchInProgressWarnsAndGoesBackToTheMenu) {
    MenuSceneKit kit;
    kit.LoadMenu();
    // Goes to the table without passing through the lobby, so no match was ever started when the
    // score is reported.
    kit.rt.Scenes().LoadScene("GameTable");
    kit.rt.Frame();
    kit.installed.Tournament->ReportFinalScore(50);
    kit.rt.RunFrames(2);
    EXPECT_TRUE(kit.rt.Logs().Contains(LogLevel::Warning, "No tournament match in progress"));
    EXPECT_EQ(kit.ActiveScene(), "MainMenu");
}

TEST(MainMenuSceneTest, ALaunchWithoutAPlatformGivesTheMenuItsInputBack) {
    MenuSceneKit kit(MenuSetup().Tournament(false).Platform(false));
    kit.LoadMenu();
    // The reference is used again after the wait. That holds because a launch that fails never
    // leaves the menu scene, so the view it refers to stays alive.
    auto& menu = kit.Get<MainMenuView>("Canvas/MainMenu");
    // The button is not offered; a launch attempted anyway (a remote update, a script) must not freeze the menu.
    menu.OnClick_PlayShowdownMatch();
    EXPECT_TRUE(Active(kit, "LaunchingTxt"));
    // Runs past the 1.7 s launch delay, since the missing platform is only noticed when the launch
    // is really attempted. Until then the menu behaves as in a normal launch, with LaunchingTxt
    // showing.
    kit.rt.RunSeconds(1.8);
    EXPECT_TRUE(kit.rt.Logs().Contains(LogLevel::Warning, "Tournament platform not available"));
    EXPECT_FALSE(menu.IsLaunching());
    EXPECT_FALSE(Active(kit, "LaunchingTxt")) << "nothing is on its way any more";
    EXPECT_TRUE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
}

TEST(MainMenuSceneTest, BackingOutOfTheLobbyBringsTheMenuMusicBack) {
    MenuSceneKit kit;
    kit.LoadMenu();
    kit.rt.RunSeconds(1.5);
    engine::AudioMixer& music = *kit.rt.Service<engine::AudioSystem>().FindMixer("Music");
    // Reads the group anew at each call, so the same lambda gives the level before and after the
    // snapshots change. It keeps a reference to the mixer, which belongs to the kit's audio
    // service and must not be used once the kit is gone.
    auto volume = [&music](const char* group) { return music.FindGroup(group)->VolumeDb(); };
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/ShowdownBtn"));
    // Covers the 1.7 s launch delay, so the lobby and its back button exist for the tap that
    // follows.
    kit.rt.RunSeconds(2.0);
    EXPECT_LT(volume("Show_Main"), -40.0f) << "the Showdown snapshot is in";
    ASSERT_TRUE(kit.Tap("TournamentLobby/Screen/LobbyBackBtn"));
    kit.rt.RunSeconds(3.0);
    EXPECT_EQ(kit.ActiveScene(), "MainMenu");
    EXPECT_FLOAT_EQ(volume("Show_Main"), 0.0f) << "the menu track is audible again";
    // The mixer level alone does not prove that music is heard: a group at 0 dB is still silent
    // when its source has stopped. So the source itself is checked as well.
    auto* menuTrack = AudioCtrl::Instance()->SourceFor(GameAction::Show_Main);
    ASSERT_NE(menuTrack, nullptr);
    EXPECT_TRUE(menuTrack->IsPlaying());
}

TEST(MainMenuSceneTest, TheBotTestLoadsTheTableDirectly) {
    MenuSceneKit kit(MenuSetup().Dev(true));
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/BotTestBtn"));
    // One frame is enough here, as the bot test skips the launch delay that a Showdown match goes
    // through. The bot test also counts as Showdown, with IsBotTest set on top, so code that asks
    // only IsShowdown() treats both alike.
    kit.rt.Frame();
    EXPECT_EQ(kit.ActiveScene(), "GameTable");
    EXPECT_TRUE(CrossSceneData::IsBotTest);
    EXPECT_TRUE(CrossSceneData::IsShowdown());
    EXPECT_FALSE(kit.installed.Tournament->IsShowing()) << "no tournament platform for bots";
}

// Two moments are kept apart: the mixer follows the slider at once, while the prefs are written by
// the time the view has closed. The levels checked here are -10 dB for a slider at 0.5 and -80 dB
// for a slider at 0.
TEST(MainMenuSceneTest, OptionsChangeTheVolumesAtOnceAndKeepThemAndTheCardBack) {
    MenuSceneKit kit;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
    ASSERT_TRUE(kit.Shows("Canvas/OptionsView"));
    EXPECT_FALSE(kit.Tap("Canvas/MainMenu/HelpBtn")) << "the view covers the menu";

    kit.Get<engine::Slider>("Canvas/OptionsView/SoundPanel/MusicVolSlider").SetValue(0.5f);
    kit.Get<engine::Slider>("Canvas/OptionsView/SoundPanel/SfxVolSlider").SetValue(0.0f);
    float db = 0.0f;
    ASSERT_TRUE(kit.rt.Service<engine::AudioSystem>().FindMixer("Music")->GetFloat("MusicVol", db));
    EXPECT_FLOAT_EQ(db, -10.0f) << "the level applies while the slider moves";
    const std::string key = "Fennimark.Holdem.UserSettings_Default";
    // The search is for the exact JSON fragment, without a space after the colon, as the settings
    // are written. The same fragment has to turn up after the close, which shows that this check
    // looks for the right text.
    EXPECT_EQ(kit.rt.Prefs().GetString(key).find("\"MusicVolume\":0.5"), std::string::npos) << "not saved yet";

    ASSERT_TRUE(kit.Tap("Canvas/OptionsView/CardBackPanel/CardBack2Btn"));
    EXPECT_EQ(kit.Get<engine::Image>("Canvas/OptionsView/CardBackPanel/ActiveCardBack").GetSprite().Name(),
              "card/back/2");
    ASSERT_TRUE(kit.Tap("Canvas/OptionsView/CloseBtn"));
    EXPECT_FALSE(kit.Shows("Canvas/OptionsView"));
    const std::string saved = kit.rt.Prefs().GetString(key);
    EXPECT_NE(saved.find("\"ActiveCardBackIndex\":2"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"MusicVolume\":0.5"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\"SFXVolume\":0"), std::string::npos) << saved;

    // A later start reads them back, and the audio gets them whoever wakes first.
    CrossSceneData::UserSettings = UserSettingsModel{};
    // The settings in memory were just replaced by defaults, so whatever the new menu shows can
    // only have come from the saved string. The slider and the mixer are both checked, because
    // each has to be given the stored value by itself, without the view being opened.
    kit.LoadMenu();
    EXPECT_FLOAT_EQ(kit.Get<engine::Slider>("Canvas/OptionsView/SoundPanel/MusicVolSlider").Value(), 0.5f);
    ASSERT_TRUE(kit.rt.Service<engine::AudioSystem>().FindMixer("SFX")->GetFloat("SFXVol", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
}

TEST(MainMenuSceneTest, BuildingTheMenuDoesNotOverwriteStoredSettings) {
    MenuSceneKit kit;
    const std::string key = "Fennimark.Holdem.UserSettings_Default";
    // Compared as a whole string at the end, so even a save of equal values in another key order
    // or number format would fail. The volumes differ from each other and HelpViewed is false, so
    // a mixed-up or defaulted field would show too.
    const std::string stored = R"({"ActiveCardBackIndex":1,"MusicVolume":0.25,"SFXVolume":0.75,"HelpViewed":false})";
    kit.rt.Prefs().SetString(key, stored);
    kit.LoadMenu();
    kit.rt.RunSeconds(1.0);
    EXPECT_EQ(kit.rt.Prefs().GetString(key), stored);
    EXPECT_FLOAT_EQ(CrossSceneData::UserSettings.MusicVolume, 0.25f);
}

// The volume is held to the range 0 to 1 before it becomes a level: 3.5 plays as 1, which is 0 dB,
// and -2 plays as 0, which is -80 dB. The slider shows the limited value, not the stored one.
TEST(MainMenuSceneTest, AStoredVolumeOutsideTheRangePlaysAsTheNearestLevel) {
    MenuSceneKit kit;
    kit.rt.Prefs().SetString("Fennimark.Holdem.UserSettings_Default", R"({"MusicVolume":3.5,"SFXVolume":-2})");
    kit.LoadMenu();
    EXPECT_TRUE(kit.rt.Logs().Contains(LogLevel::Warning, "Stored music volume"));
    // Starts at 1 rather than 0, because 0 dB is the expected answer: a GetFloat that left the
    // variable alone would otherwise pass.
    float db = 1.0f;
    ASSERT_TRUE(kit.rt.Service<engine::AudioSystem>().FindMixer("Music")->GetFloat("MusicVol", db));
    EXPECT_FLOAT_EQ(db, 0.0f);
    ASSERT_TRUE(kit.rt.Service<engine::AudioSystem>().FindMixer("SFX")->GetFloat("SFXVol", db));
    EXPECT_FLOAT_EQ(db, -80.0f);
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
    EXPECT_FLOAT_EQ(kit.Get<engine::Slider>("Canvas/OptionsView/SoundPanel/MusicVolSlider").Value(), 1.0f);
}

TEST(MainMenuSceneTest, StatisticsShowTheRecordWithGroupedDigits) {
    MenuSceneKit kit(MenuSetup().Tournament(false));
    kit.LoadMenu();
    // The record is filled in after the menu was loaded, so the view has to read it when it is
    // opened. Texts prepared while the menu was being built would still show the old numbers.
    PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    stats.ShowdownData.MatchesPlayed = 1234;
    stats.ShowdownData.BestMatchScore_AllTime = 9876543;
    stats.ActiveSideHustle.Bankroll = 25000;
    stats.ActiveSideHustle.HandData.NumHands = 3;
    stats.ActiveSideHustle.HandData.Won = 2;
    // The outcomes add up to the number of hands, 2000 + 2000 + 300 + 21 = 4321, so the record is
    // one that play could produce. The running campaign above has its own small counts, 2 won of 3
    // hands, which gives the ratio 0.67.
    stats.SideHustleData.HandData = {.NumHands = 4321, .Won = 2000, .Lost = 2000, .Pushed = 300, .Folded = 21};
    stats.SideHustleData.NumHandTypes[static_cast<size_t>(HandRank::RoyalFlush)] = 2;
    stats.SideHustleData.NumHandTypes[static_cast<size_t>(HandRank::Pair)] = 1500;
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/StatsBtn"));
    const std::string view = "Canvas/PlayerStatsView/";
    EXPECT_EQ(kit.TextOf(view + "ShowdownArea/NumMatchesTxt"), "1,234");
    EXPECT_EQ(kit.TextOf(view + "ShowdownArea/HighScoreTxt"), "9,876,543");
    EXPECT_EQ(kit.TextOf(view + "CurrentSideHustle/BankrollTxt"), "$25,000");
    EXPECT_EQ(kit.TextOf(view + "CurrentSideHustle/WinRatioTxt"), "0.67");
    EXPECT_EQ(kit.TextOf(view + "SideHustle/NumHandsTxt"), "4,321");
    EXPECT_EQ(kit.TextOf(view + "SideHustle/HandsPushedTxt"), "300");
    EXPECT_EQ(kit.TextOf(view + "SideHustle/NumRoyalFlushTxt"), "2");
    EXPECT_EQ(kit.TextOf(view + "SideHustle/NumPairTxt"), "1,500");
    ASSERT_TRUE(kit.Tap(view + "CloseBtn"));
    // Closing must take the view off the shared stack as well as hide it. One left behind would
    // receive the next back key in place of the menu.
    EXPECT_EQ(MainMenuScene::SharedViewStack(kit.rt).Count(), 0);
}

TEST(MainMenuSceneTest, ThePaytableListsThePayingRowsOfTheGameParameters) {
    MenuSceneKit kit;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/OddsBtn"));
    // Rows count from 0 with the best hand on top. From royal flush down to three of a kind there
    // are seven ranks, so Row6 is the last row and Row7 must not exist.
    EXPECT_EQ(kit.TextOf("Canvas/PayTableView/TripsPaytable/Row0HandTxt"), "Royal flush");
    EXPECT_EQ(kit.TextOf("Canvas/PayTableView/TripsPaytable/Row0OddsTxt"), "50 to 1");
    // The asset's Trips table pays from three of a kind up: seven rows, no pair.
    EXPECT_NE(kit.Find("Canvas/PayTableView/TripsPaytable/Row6HandTxt"), nullptr);
    EXPECT_EQ(kit.Find("Canvas/PayTableView/TripsPaytable/Row7HandTxt"), nullptr);
    EXPECT_EQ(kit.TextOf("Canvas/PayTableView/AntePaytable/Row0OddsTxt"), "500 to 1");
    kit.Key("back");
    EXPECT_FALSE(kit.Shows("Canvas/PayTableView"));
}

TEST(MainMenuSceneTest, HelpShowsTheRulesAndClosesWithItsButton) {
    MenuSceneKit kit;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/HelpBtn"));
    kit.rt.Frame();
    // The rules are spread over several text objects, so they are joined before searching. The
    // line break between them keeps a word from forming out of the end of one and the start of the
    // next. Each child must have a Text component, because it is used without a check.
    std::string body;
    for (const auto& child : kit.Get("Canvas/DialogContainer/HelpDialog/Panel/BodyScroll/Content").Children())
        body += child->GetComponent<engine::Text>()->GetText() + "\n";
    for (const char* part : {"The sleeve", "SideHustle", "Showdown", "Payouts", "Trips", "qualifies", "Blind"})
        EXPECT_NE(body.find(part), std::string::npos) << part;
    EXPECT_EQ(body.find("# "), std::string::npos) << "editor notes stay out";
    ASSERT_TRUE(kit.Tap("Canvas/DialogContainer/HelpDialog/Panel/ButtonRow/Button0"));
    // Gives the dialog time to finish closing, since the dialog system counts as idle only after
    // that and the menu beneath takes taps again only then.
    kit.rt.RunSeconds(0.5);
    EXPECT_TRUE(DialogSystemController::IsIdle());
    EXPECT_TRUE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
}

// The normalized position runs from 1 at the top to 0 at the bottom, so scrolling down makes it
// smaller. The thumb starts at y 0 and goes negative as it moves down its bar.
TEST(MainMenuSceneTest, HelpScrollsByKeyShowsWhereItIsAndTheBackKeyClosesIt) {
    MenuSceneKit kit;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/HelpBtn"));
    kit.rt.Frame();
    const std::string panel = "Canvas/DialogContainer/HelpDialog/Panel/";
    auto& scroll = kit.Get<engine::ScrollView>(panel + "BodyScroll");
    ASSERT_GT(scroll.HiddenExtent().y, 0.0f) << "the rules are longer than the dialog";
    EXPECT_TRUE(kit.Find(panel + "ScrollBar")->ActiveInHierarchy());
    auto& thumb = kit.Get<engine::RectTransform>(panel + "ScrollBar/Thumb");
    EXPECT_EQ(thumb.AnchoredPosition.y, 0.0f) << "at the top";
    kit.Key("Down");
    EXPECT_LT(scroll.VerticalNormalizedPosition(), 1.0f);
    EXPECT_LT(thumb.AnchoredPosition.y, 0.0f) << "the thumb moved down";
    // Far more presses than the text needs. The position has to stop at exactly 0, neither short
    // of the last line nor beyond it, and the Up key must still work from there.
    for (int i = 0; i < 40; ++i) kit.Key("Down");
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0.0f) << "the last line can be reached";
    kit.Key("Up");
    EXPECT_GT(scroll.VerticalNormalizedPosition(), 0.0f);

    kit.Key("back");
    kit.rt.RunSeconds(0.5);
    EXPECT_TRUE(DialogSystemController::IsIdle()) << "the back key closes the help";
    EXPECT_FALSE(kit.Get<OverlayPanel>("Canvas/MenuOverlay").IsShown()) << "and only the help";
    EXPECT_TRUE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
}

TEST(MainMenuSceneTest, RemoteConfigHidesShowdownWhileTheMenuIsOpen) {
    MenuSceneKit kit(MenuSetup().Remote(R"({"ShowdownVisible_VRN": false, "BankrollStart": 250})"));
    kit.LoadMenu();
    // The remote values are not there when the menu is built; they arrive within these frames. The
    // menu therefore has to update buttons it has already shown, and the starting bankroll changes
    // along with them.
    kit.rt.RunFrames(3);
    EXPECT_FALSE(Active(kit, "ShowdownBtn"));
    EXPECT_EQ(CrossSceneData::BankrollStart, 250);
    EXPECT_TRUE(Active(kit, "ShowdownClosedTxt")) << "the only game is closed: the menu says so";
}

TEST(MainMenuSceneTest, WithoutShowdownTheCampaignMovesUpAndComesBackWhenShowdownReturns) {
    MenuSceneKit kit(MenuSetup().Tournament(false));
    kit.LoadMenu();
    auto& campaign = kit.Get<engine::RectTransform>(std::string(kMenu) + "SideHustleBtn");
    // Copied by value, because the campaign reference goes on showing the live position. The last
    // check wants exactly this y again, so moving back must restore the home position; an offset
    // that builds up over repeated updates would fail.
    const engine::Vec2 home = campaign.AnchoredPosition;
    EXPECT_FALSE(Active(kit, "ShowdownClosedTxt"));
    CrossSceneData::IsShowdownVisible = false;
    // Changing the static flag does nothing to the buttons by itself. The view lays them out again
    // when it is told that the settings were updated, so the call has to follow the change.
    kit.Get<MainMenuView>("Canvas/MainMenu").OnRemoteSettingsUpdated();
    EXPECT_FALSE(Active(kit, "ShowdownBtn"));
    EXPECT_FALSE(Active(kit, "ShowdownClosedTxt")) << "the campaign is still there to play";
    EXPECT_GT(campaign.AnchoredPosition.y, home.y) << "it moved up";
    CrossSceneData::IsShowdownVisible = true;
    kit.Get<MainMenuView>("Canvas/MainMenu").OnRemoteSettingsUpdated();
    EXPECT_TRUE(Active(kit, "ShowdownBtn"));
    EXPECT_EQ(campaign.AnchoredPosition.y, home.y);
}

TEST(MainMenuSceneTest, TheUpdateDialogComesBackAtEveryMenuStartWhileTheUpdateIsRequired) {
    // The minimum version lies far above the running one, which is what makes the update required.
    // URL_VRN is the address that the dialog's button must open.
    MenuSceneKit kit(MenuSetup().Remote(R"({"MinVersion_VRN": "99.0.0", "URL_VRN": "https://holdem.example.org/get"})"));
    kit.LoadMenu();
    kit.rt.RunFrames(3);
    const std::string dialog = "Canvas/DialogContainer/GenericDialog/Panel/";
    ASSERT_NE(kit.Find(dialog + "TitleText"), nullptr);
    EXPECT_EQ(kit.TextOf(dialog + "TitleText"), "Update required");
    EXPECT_EQ(kit.TextOf(dialog + "ButtonRow/Button0/Text"), "Update");
    EXPECT_FALSE(kit.Tap("Canvas/MainMenu/ShowdownBtn")) << "the dialog covers the menu";

    // Leaves the menu without answering the dialog. The new menu has to queue it again, since the
    // old dialog went away with its scene and the update is still required.
    kit.rt.Scenes().LoadScene("GameTable");
    kit.rt.Frame();
    kit.LoadMenu();
    ASSERT_NE(kit.Find(dialog + "TitleText"), nullptr) << "queued again on the new menu";
    ASSERT_TRUE(kit.Tap(dialog + "ButtonRow/Button0"));
    // Exactly one address opened: one tap must not open it twice. It also guards the index on the
    // next line.
    ASSERT_EQ(kit.Opened.size(), 1u);
    EXPECT_EQ(kit.Opened[0], "https://holdem.example.org/get");
}

TEST(MainMenuSceneTest, LowBankrollReloadsBehindTheStandInAdWhichBlocksInputAndAnswersOnce) {
    MenuSceneKit kit(MenuSetup().Tournament(false).AdProvider(AdCtrl::AdProviders::StandIn));
    CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = 40;
    CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns = 1;
    CrossSceneData::CurrentPlayerStats.IsLoaded = true;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/SideHustleBtn"));
    kit.rt.Frame();
    const std::string dialog = "Canvas/DialogContainer/GenericDialog/Panel/";
    EXPECT_EQ(kit.TextOf(dialog + "BodyText"), "Current Bankroll<br>$40<br><br>New Bankroll<br>$100");
    EXPECT_EQ(kit.TextOf(dialog + "ButtonRow/Button1/Text"), "Yes");
    ASSERT_TRUE(kit.Tap(dialog + "ButtonRow/Button1"));
    // The bankroll goes from 40 to 100 as soon as Yes is tapped, before the ad has run. Only the
    // loading of the table waits for the ad.
    EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll, 100);

    // The ad takes the screen: nothing beneath it takes a tap, and the table waits for its end.
    auto& ad = kit.Get<AdProvider_StandIn>("AdCtrl/StandInAds");
    EXPECT_TRUE(ad.IsShowing());
    EXPECT_FALSE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
    kit.rt.RunSeconds(1.0);
    EXPECT_EQ(kit.TableLoads, 0);
    // The ad is still up after 1.0 s and over by 2.2 s, and the table is loaded exactly once when
    // it ends. The further 3 s below give a second answer time to show up as a second load.
    kit.rt.RunSeconds(1.2);
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_EQ(kit.ActiveScene(), "GameTable");
    EXPECT_EQ(kit.TableLoads, 1);
    EXPECT_TRUE(CrossSceneData::IsSideHustle());
    kit.rt.RunSeconds(3.0);
    EXPECT_EQ(kit.TableLoads, 1);
}

TEST(MainMenuSceneTest, AnAdThatEndsAfterItsSceneIsGoneCallsIntoNothing) {
    MenuSceneKit kit(MenuSetup().Tournament(false).AdProvider(AdCtrl::AdProviders::StandIn));
    CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = 0;
    CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns = 1;
    CrossSceneData::CurrentPlayerStats.IsLoaded = true;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/SideHustleBtn")) << "bankroll 0 on a later campaign: straight to the ad";
    EXPECT_TRUE(kit.Get<AdProvider_StandIn>("AdCtrl/StandInAds").IsShowing());
    // Something else changes the scene meanwhile (the platform, a script): the menu that waits is destroyed.
    kit.rt.Scenes().LoadScene("GameTable");
    kit.rt.Frame();
    // Longer than the ad takes, so its end falls after the menu was destroyed. The ad controller
    // is kept across scenes and still reports the end, and the answer must not reach the dead
    // menu. The single table load counted below is the one requested by hand above.
    kit.rt.RunSeconds(3.0);
    EXPECT_TRUE(kit.rt.Logs().Contains(LogLevel::Info, "Ad finished after its screen was gone"));
    EXPECT_EQ(kit.TableLoads, 1) << "the dead menu did not load the table a second time";
}

TEST(MainMenuSceneTest, TheAchievementsScreenOpensAfterSignIn) {
    // Turning the tournament switch off brings up the campaign buttons, DeedsBtn among them.
    MenuSceneKit kit(MenuSetup().Tournament(false));
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/DeedsBtn"));
    kit.rt.Frame();
    ASSERT_NE(kit.Find("GameServicesSignIn"), nullptr) << "signed out: the provider asks first";
    ASSERT_TRUE(kit.Tap("GameServicesSignIn/Screen/SignInBtn"));
    kit.rt.RunFrames(3);
    ASSERT_NE(kit.Find("GameServicesScreen"), nullptr);
    EXPECT_EQ(kit.TextOf("GameServicesScreen/Screen/TitleTxt"), "Achievements");
    EXPECT_EQ(kit.TextOf("GameServicesScreen/Screen/List/Content/Row8/TitleTxt"), "First three of a kind");
    // Twenty-two rows do not fit: the keys scroll them, and the menu beneath does not hear the keys.
    auto& list = kit.Get<engine::ScrollView>("GameServicesScreen/Screen/List");
    // The list starts at the top, position 1. Down must lower the position and Up must bring it
    // back to exactly 1.
    kit.Key("Down");
    EXPECT_LT(list.VerticalNormalizedPosition(), 1.0f);
    kit.Key("Up");
    EXPECT_EQ(list.VerticalNormalizedPosition(), 1.0f);
    ASSERT_TRUE(kit.Tap("GameServicesScreen/Screen/GameServicesCloseBtn"));
    EXPECT_EQ(kit.Find("GameServicesScreen"), nullptr);
}

TEST(MainMenuSceneTest, TheAchievementsListFollowsTheStoredProgressReportedAfterTheFirstSignIn) {
    MenuSceneKit kit(MenuSetup().Tournament(false));
    kit.LoadMenu();
    // Earned before the player ever signed in: reported again once the sign-in lands, while the list is up.
    PlayerStats& stats = CrossSceneData::CurrentPlayerStats;
    // One count goes into the campaign record and the other into the Showdown record, so both must
    // be read when progress is reported. The two flushes still unlock only one achievement, hence
    // "2 of 22 unlocked" in the end.
    stats.SideHustleData.NumHandTypes[static_cast<size_t>(HandRank::Trip)] = 1;
    stats.ShowdownData.NumHandTypes[static_cast<size_t>(HandRank::Flush)] = 2;
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/DeedsBtn"));
    kit.rt.Frame();
    ASSERT_TRUE(kit.Tap("GameServicesSignIn/Screen/SignInBtn"));
    kit.rt.RunFrames(2);
    ASSERT_NE(kit.Find("GameServicesScreen"), nullptr);
    // Kept as an address on purpose: if the screen were rebuilt for the new progress, the lookup
    // after the next frames would find another Text object. A rebuild would also lose the player's
    // place in the list.
    engine::Text* summary = &kit.Get<engine::Text>("GameServicesScreen/Screen/SummaryTxt");
    kit.rt.RunFrames(3);
    EXPECT_EQ(&kit.Get<engine::Text>("GameServicesScreen/Screen/SummaryTxt"), summary) << "updated in place";
    EXPECT_EQ(summary->GetText(), "2 of 22 unlocked");
    EXPECT_EQ(kit.TextOf("GameServicesScreen/Screen/List/Content/Row8/ValueTxt"), "Unlocked");
    EXPECT_EQ(kit.TextOf("GameServicesScreen/Screen/List/Content/Row10/ValueTxt"), "Unlocked");
    EXPECT_EQ(kit.TextOf("GameServicesScreen/Screen/List/Content/Row9/ValueTxt"), "0%");
    EXPECT_TRUE(kit.Get("GameServicesScreen/Screen/List/Content/Row8/Fill").ActiveInHierarchy());
    EXPECT_FALSE(kit.Get("GameServicesScreen/Screen/List/Content/Row9/Fill").ActiveInHierarchy());
}

TEST(MainMenuSceneTest, AnAchievementCountsAsAwardedOnlyWhenTheProviderTakesTheReport) {
    MenuSceneKit kit(MenuSetup().Tournament(false));
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/DeedsBtn"));
    kit.rt.Frame();
    ASSERT_TRUE(kit.Tap("GameServicesSignIn/Screen/SignInBtn"));
    kit.rt.RunFrames(3);
    // Switched to failing only after the sign-in, so what fails is the report and not the missing
    // player.
    kit.installed.GameServices->SetFailReports(true);
    SocialCtrl::AchievementProgress(Achieve::Trip_First, 1);
    kit.rt.RunFrames(3);
    EXPECT_FALSE(SocialCtrl::Achievement_Table->at(Achieve::Trip_First).IsAwarded) << "the report failed";
    kit.installed.GameServices->SetFailReports(false);
    // The same progress is sent once more. It gets through only because the failed attempt left
    // IsAwarded false; marking it too early would leave the game and the provider disagreeing for
    // good.
    SocialCtrl::AchievementProgress(Achieve::Trip_First, 1);
    kit.rt.RunFrames(3);
    EXPECT_TRUE(SocialCtrl::Achievement_Table->at(Achieve::Trip_First).IsAwarded);
    EXPECT_TRUE(kit.installed.GameServices->Achievement(SocialCtrl::Achievement_Table->at(Achieve::Trip_First).ID)
                    .Completed);
}

// A back press does one thing at a time: it closes the open view if there is one, otherwise it
// shows the overlay, and the next press hides that again. The overlay also covers the menu, so
// HelpBtn cannot be tapped beneath it.
TEST(MainMenuSceneTest, TheBackKeyPopsAViewOtherwiseTogglesTheMenuOverlay) {
    MenuSceneKit kit;
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/OptionsBtn"));
    kit.Key("back");
    EXPECT_FALSE(kit.Shows("Canvas/OptionsView"));
    EXPECT_FALSE(kit.Get<OverlayPanel>("Canvas/MenuOverlay").IsShown()) << "one press, one step back";
    kit.Key("back");
    EXPECT_TRUE(kit.Get<OverlayPanel>("Canvas/MenuOverlay").IsShown());
    EXPECT_FALSE(kit.Tap("Canvas/MainMenu/HelpBtn"));
    kit.Key("back");
    EXPECT_FALSE(kit.Get<OverlayPanel>("Canvas/MenuOverlay").IsShown());
    kit.Key("O");
    EXPECT_TRUE(kit.Shows("Canvas/OptionsView")) << "the shortcut opens the options";
    kit.Key("back");

    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/MenuBtn"));
    // MenuBtn only opens the overlay; the request to quit must come from ExitBtn. Checking before
    // and after the tap shows which of the two caused it.
    EXPECT_FALSE(kit.rt.Service<engine::Application>().QuitRequested());
    ASSERT_TRUE(kit.Tap("Canvas/MenuOverlay/Panel/ExitBtn"));
    EXPECT_TRUE(kit.rt.Service<engine::Application>().QuitRequested());
}

} // namespace
} // namespace holdem

namespace holdem {
namespace {

TEST(MainMenuSceneTest, TheBackKeyOnAStandInScreenIsTheScreensOwn) {
    MenuSceneKit kit(MenuSetup().Tournament(false));
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/WantedBtn"));
    ASSERT_NE(kit.Find("GameServicesSignIn"), nullptr);
    kit.Key("back");
    kit.rt.RunFrames(2);
    EXPECT_EQ(kit.Find("GameServicesSignIn"), nullptr) << "back means not now";
    EXPECT_FALSE(kit.Get<OverlayPanel>("Canvas/MenuOverlay").IsShown()) << "and nothing beneath hears it";
    EXPECT_FALSE(SocialCtrl::IsSignedIn());

    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/ShowdownBtn"));
    kit.rt.RunSeconds(1.8);
    ASSERT_NE(kit.Find("TournamentLobby"), nullptr);
    kit.Key("back");
    kit.rt.RunFrames(2);
    EXPECT_EQ(kit.ActiveScene(), "MainMenu");
    EXPECT_EQ(kit.Find("TournamentLobby"), nullptr);
    EXPECT_FALSE(kit.installed.Tournament->IsShowing());
}

} // namespace
} // namespace holdem

namespace holdem {
namespace {

TEST(MainMenuSceneTest, TheCampaignButtonStartsReloadsOrAsksByTheBankroll) {
    struct Case {
        const char* Name;
        int32_t Bankroll;
        int32_t Campaigns;
        bool Dialog;
        int32_t BankrollAtTable;
        int32_t CampaignsAtTable;
    };
    // A bankroll of 0 starts a new campaign at 100 and raises the count by one, from 0 to 1 or
    // from 2 to 3. Enough money goes to the table unchanged. An amount in between, here 40, asks
    // first, and No plays on with the 40 and the same campaign.
    const Case cases[] = {
        {"first campaign, nothing yet: starts one", 0, 0, false, 100, 1},
        {"a later campaign gone broke: a new one behind the ad", 0, 2, false, 100, 3},
        {"enough to play: straight in", 100, 1, false, 100, 1},
        {"low: the dialog, and No keeps it", 40, 1, true, 40, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MenuSceneKit kit(MenuSetup().Tournament(false));
        CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = c.Bankroll;
        CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns = c.Campaigns;
        CrossSceneData::CurrentPlayerStats.IsLoaded = true;
        kit.LoadMenu();
        ASSERT_TRUE(kit.Tap("Canvas/MainMenu/SideHustleBtn"));
        kit.rt.Frame();
        const std::string dialog = "Canvas/DialogContainer/GenericDialog/Panel/ButtonRow/Button0";
        // The dialog must appear for the low bankroll and for no other case. Button0 is No and
        // Button1, used in the ad test above, is Yes.
        EXPECT_EQ(kit.Find(dialog) != nullptr, c.Dialog);
        if (c.Dialog) {
            EXPECT_EQ(kit.TextOf(dialog + "/Text"), "No");
            ASSERT_TRUE(kit.Tap(dialog));
            kit.rt.Frame();
        }
        EXPECT_EQ(kit.ActiveScene(), "GameTable");
        EXPECT_TRUE(CrossSceneData::IsSideHustle());
        EXPECT_EQ(CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll, c.BankrollAtTable);
        EXPECT_EQ(CrossSceneData::CurrentPlayerStats.SideHustleData.NumCampaigns, c.CampaignsAtTable);
    }
}

} // namespace
} // namespace holdem

namespace holdem {
namespace {

TEST(MainMenuSceneTest, TheControllersKeptAcrossScenesStayOneEachAndTheirCopiesNeverWake) {
    MenuSceneKit kit;
    kit.LoadMenu();
    // The baseline is taken after the first load, when the kept controllers have joined. Each
    // later load brings the scene's own copies of them, and a copy that woke would raise this
    // number and then handle every action twice.
    const int listeners = MainMenuScene::SharedActions(kit.rt).ListenerCount();
    kit.rt.Scenes().LoadScene("GameTable");
    kit.rt.Frame();
    kit.LoadMenu();
    // Loaded twice in a row, so the menu replacing itself is covered as well as the return from
    // the table.
    kit.LoadMenu();
    for (const char* name : {"AudioCtrl", "AdCtrl", "RemoteSettings"}) {
        // Counts the roots instead of looking one up by name, since a lookup would stop at the
        // first and miss a duplicate. The active scene must hold none: its copy has to be gone,
        // not just idle.
        int kept = 0;
        for (const auto& root : kit.rt.Scenes().PersistentScene().Roots()) kept += root->Name() == name ? 1 : 0;
        EXPECT_EQ(kept, 1) << name;
        EXPECT_EQ(kit.rt.Scenes().ActiveScene()->FindRoot(name), nullptr) << name;
    }
    EXPECT_EQ(MainMenuScene::SharedActions(kit.rt).ListenerCount(), listeners)
        << "a copy's listener never joined the channel";
}

} // namespace
} // namespace holdem

namespace holdem {
namespace {

TEST(MainMenuSceneTest, APracticeMatchFromTheLobbyStartsTheGamesTableWithItsMatch) {
    MenuSceneKit kit(MenuSetup().Table());
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/ShowdownBtn"));
    kit.rt.RunSeconds(1.8);
    ASSERT_TRUE(kit.Tap("TournamentLobby/Screen/Matches/Match0/PlayMatchBtn_0"));
    // Enough time for the table to load, read the match and start its music, all of which is
    // checked below. The absence of error logs covers everything that ran on the way there.
    kit.rt.RunSeconds(3.0);
    EXPECT_EQ(kit.ActiveScene(), "GameTable");
    EXPECT_TRUE(kit.installed.Tournament->IsMatchInProgress());
    EXPECT_FALSE(CrossSceneData::IsBotTest);
    EXPECT_EQ(kit.rt.Logs().Count(LogLevel::Error), 0);
    EXPECT_TRUE(kit.rt.Logs().Contains(LogLevel::Warning, "MatchInfo found key: TimeAllotment = 300"));
    EXPECT_EQ(AudioCtrl::CurrentMusic(), GameAction::Show_Showdown) << "the table's music took over";
}

} // namespace
} // namespace holdem

namespace holdem {
namespace {

TEST(MainMenuSceneTest, TheBotTestButtonOpensTheTablesBotHarness) {
    MenuSceneKit kit(MenuSetup().Dev(true).Table());
    kit.LoadMenu();
    ASSERT_TRUE(kit.Tap("Canvas/MainMenu/BotTestBtn"));
    kit.rt.RunSeconds(1.0);
    EXPECT_EQ(kit.ActiveScene(), "GameTable");
    EXPECT_TRUE(CrossSceneData::IsBotTest);
    // The bots play without a tournament match, so the table has to start without one and still
    // log no error.
    EXPECT_FALSE(kit.installed.Tournament->IsMatchInProgress());
    EXPECT_EQ(kit.rt.Logs().Count(LogLevel::Error), 0);
}

} // namespace
} // namespace holdem

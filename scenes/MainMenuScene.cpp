/*
 * Builds the main menu scene as a tree of objects under one canvas: the menu itself, its overlay,
 * the options, statistics and paytable views, and the dialog system, followed by the audio, ad and
 * remote settings controllers at the scene's root. The builders create widgets through SceneKit
 * and store their addresses in the owning view's fields, so the views find nothing by name. Parts
 * that don't hold each other's pointers meet through shared channels from the runtime's asset
 * registry: one for actions, one for the view stack, one for dialogs. The menu has to be built
 * before the overlay and the back key, since both are wired to it. Settings() is read while the
 * services are built, so its values must be in place by then.
 */
#include "scenes/MainMenuScene.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetLocator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/ActionBroadcastListener.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "framework/ui/FormatNumber.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/ui/OverlayPanel.h"
#include "framework/viewstack/BackKey.h"
#include "framework/viewstack/ViewStackEvent.h"
#include "rules/DownloadableSettings.h"
#include "scenes/DialogPrefabs.h"
#include "scenes/GameTableScene.h"
#include "scenes/MenuPrefabs.h"
#include "scenes/SceneKit.h"
#include "screens/menu/MainMenuView.h"
#include "screens/menu/OptionsView.h"
#include "screens/menu/PayTableView.h"
#include "screens/menu/PlayerStatsView.h"
#include "screens/menu/VolumeSliderView.h"
#include "services/ads/AdProvider_EngineAds.h"
#include "services/ads/AdProvider_Mediation.h"
#include "services/ads/AdProvider_MobileAds.h"
#include "services/ads/AdProvider_StandIn.h"
#include "services/audio/AudioCtrl.h"
#include "services/audio/AudioSourceNode.h"
#include "services/remote/RemoteSettingsCtrl.h"
#include "table/CardArtStore.h"

namespace holdem {

namespace {

using engine::GameObject;
using engine::Text;
using Align = engine::Text::Alignment;
using Palette = SceneKit::Palette;

// Slightly transparent, so the felt shows faintly through header strips and section panels.
constexpr engine::Color kDeep{0.02f, 0.10f, 0.07f, 0.86f};
// Full alpha, unlike kDeep: this tints the background of a whole view, which has to cover the menu
// lying behind it.
constexpr engine::Color kViewBack{0.03f, 0.13f, 0.09f, 1.0f};

// Puts the key on the button's own object, so the shortcut belongs to that button and needs no
// separate handler.
void Shortcut(engine::Button& button, std::string key) { button.Object().AddComponent<engine::KeyShortcut>(std::move(key)); }

// A full-canvas stack view on the menu's view stack: a canvas group (the view hides it when created), a
// background that takes every tap while it shows, a title and the view's close button at the bottom.
template <class View>
View& AddStackView(GameObject& canvas, engine::Runtime& runtime, std::string name, const std::string& title) {
    // View must offer ViewStackSync and CloseBtn, which are set after AddComponent returns; its
    // constructor can't count on either. The caller fills in the remaining fields through the
    // returned reference.
    GameObject& object = SceneKit::AddLayer(canvas, std::move(name));
    // Added ahead of the View component, which works on this group to hide and show the whole
    // layer.
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Image>(engine::Sprite("ui/felt")).SetColor(kViewBack);
    SceneKit::AddPanel(object, "Header", 0.0f, 0.0f, 1080.0f, 230.0f, kDeep);
    auto& label = SceneKit::AddLabel(object, "TitleTxt", title, 60.0f, 70.0f, 960.0f, 110.0f, 80.0f, Align::MiddleCenter);
    label.Bold = true;
    label.SetColor(Palette::Gold);
    // Starts at 1740, which is the lower limit for a view's content. The sections of the callers
    // are laid out between the 230 high header and this button.
    engine::Button& close =
        SceneKit::AddButton(object, "CloseBtn", "Done", 340.0f, 1740.0f, 400.0f, 120.0f, Palette::ButtonBlue);
    auto& view = object.AddComponent<View>();
    view.ViewStackSync = &MainMenuScene::SharedViewStack(runtime);
    view.CloseBtn = &close;
    return view;
}

// A "name .......... value" line of a statistics panel; returns the value label.
Text& AddStatRow(GameObject& panel, const std::string& name, const std::string& caption, float y) {
    // Caption and value are two labels on the same line: the caption runs from 40 to 600 and the
    // right-aligned value from 560 to 900. A very long caption and a very long number would
    // therefore meet in the middle.
    SceneKit::AddLabel(panel, name + "Label", caption, 40.0f, y, 560.0f, 62.0f, 38.0f, Align::MiddleLeft)
        .SetColor(Palette::TextDim);
    // Starts as "0", so the row reads sensibly until the view writes a figure into it.
    auto& value = SceneKit::AddLabel(panel, name, "0", 560.0f, y, 340.0f, 62.0f, 40.0f, Align::MiddleRight);
    value.Bold = true;
    return value;
}

// Adds a titled panel 960 wide and returns its object; children then use coordinates relative to
// the panel. The title takes up the space from 16 to 80, so content has to start below that.
GameObject& AddSection(GameObject& parent, std::string name, const std::string& title, float y, float height) {
    auto& panel = SceneKit::AddPanel(parent, std::move(name), 60.0f, y, 960.0f, height, kDeep);
    GameObject& object = panel.Object();
    auto& label = SceneKit::AddLabel(object, "SectionTxt", title, 40.0f, 16.0f, 880.0f, 64.0f, 44.0f);
    label.Bold = true;
    label.SetColor(Palette::Gold);
    return object;
}

// Creates the menu's widgets and hands their addresses to the view. Widgets are created in both
// modes, including those the tournament platform doesn't show, so the view's pointers are set
// either way; only positions, sizes and the Return key depend on the mode.
MainMenuView& BuildMainMenu(GameObject& canvas, engine::Runtime& runtime) {
    GameObject& object = SceneKit::AddLayer(canvas, "MainMenu");
    object.AddComponent<engine::CanvasGroup>();
    auto& view = object.AddComponent<MainMenuView>();
    // The three channels are registry assets, so the view shares them with the other builders that
    // ask for the same ones.
    view.ViewStackSync = &MainMenuScene::SharedViewStack(runtime);
    view.ActionSync = &MainMenuScene::SharedActions(runtime);
    view.DialogSync = &DialogPrefabs::SharedDialogChannel(runtime);
    view.ResetSideHustleDlgTemplate = DialogPrefabs::GenericDialogTemplate();
    view.HelpDlgTemplate = MenuPrefabs::HelpDialogTemplate();

    // The remote settings reach the menu through the action broadcast.
    auto& listener = object.AddComponent<ActionBroadcastListener>();
    // Must be the channel the remote settings controller also gets, as that is the link between
    // the two.
    listener.Event = view.ActionSync;
    // view is itself a reference, so capturing it by reference refers to the component and not to
    // a local of this function. The binding stays usable after the builder returns, for as long as
    // the component exists.
    listener.RemoteConfigObserver.Bind(&view, [&view] { view.OnRemoteSettingsUpdated(); });

    // Title block: the logo on a soft glow.
    SceneKit::AddImage(object, "Glow", SceneKit::RoundSprite, 240.0f, 90.0f, 600.0f, 600.0f, {1.0f, 0.85f, 0.40f, 0.06f});
    SceneKit::AddImage(object, "Logo", "ui/logo", 170.0f, 150.0f, 740.0f, 440.0f);
    auto& tagline = SceneKit::AddLabel(object, "TaglineTxt", "Three hands. One house. A card up your sleeve.", 60.0f,
                                       620.0f, 960.0f, 60.0f, 36.0f, Align::MiddleCenter);
    tagline.SetColor(Palette::TextDim);

    // The modes, big and bright, then the screens three to a row. Under the tournament platform only
    // Showdown and the first row show, so they move up and the menu keeps its balance.
    const bool tournament = CrossSceneData::IsTournamentEnabled;
    // Vertical layout of the two modes. Normally Showdown covers 760 to 930, SideHustle 960 to
    // 1130 and the first row starts at 1190. With tournaments Showdown covers 800 to 990 and the
    // first row moves up to 1080, into the space SideHustle would use.
    const float modesY = tournament ? 800.0f : 760.0f;
    view.ShowdownBtn = &SceneKit::AddButton(object, "ShowdownBtn", "Showdown", 160.0f, modesY, 760.0f,
                                            tournament ? 190.0f : 170.0f, Palette::ButtonGold, 72.0f);
    // Under the tournament platform Showdown is the only game: when the remote settings close it, its place
    // says so rather than leaving a hole.
    auto& closed = SceneKit::AddLabel(object, "ShowdownClosedTxt", "Showdown is closed for now.<br>Check back soon.",
                                      160.0f, modesY, 760.0f, 190.0f, 44.0f, Align::MiddleCenter);
    closed.SetColor(Palette::TextDim);
    // Starts hidden because it occupies the same place as the Showdown button; the two are meant
    // to take turns.
    closed.Object().SetActive(false);
    view.ShowdownClosedNote = &closed.Object();
    auto& launching = SceneKit::AddLabel(object, "LaunchingTxt", "Opening the tournaments...", 60.0f, 690.0f, 960.0f,
                                         60.0f, 36.0f, Align::MiddleCenter);
    launching.SetColor(Palette::Gold);
    // Hidden until the view needs it. It sits between the tagline, which ends at 680, and the mode
    // buttons, which start at 760 or 800, so showing it moves nothing.
    launching.Object().SetActive(false);
    view.LaunchingNote = &launching.Object();
    view.SideHustleBtn = &SceneKit::AddButton(object, "SideHustleBtn", "SideHustle", 160.0f, 960.0f, 760.0f, 170.0f,
                                              Palette::ButtonGreen, 72.0f);
    // Left edges of three buttons 300 wide with gaps of 30: 60 to 360, 390 to 690, 720 to 1020.
    // That leaves a margin of 60 on both sides of the 1080 wide canvas.
    constexpr float columns[] = {60.0f, 390.0f, 720.0f};
    const float firstRow = tournament ? 1080.0f : 1190.0f;
    view.OddsBtn = &SceneKit::AddButton(object, "OddsBtn", "Paytable", columns[0], firstRow, 300.0f, 130.0f,
                                        Palette::ButtonBlue, 44.0f);
    view.OptionsBtn = &SceneKit::AddButton(object, "OptionsBtn", "Options", columns[1], firstRow, 300.0f, 130.0f,
                                           Palette::ButtonBlue, 44.0f);
    view.HelpBtn = &SceneKit::AddButton(object, "HelpBtn", "Help", columns[2], firstRow, 300.0f, 130.0f,
                                        Palette::ButtonBlue, 44.0f);
    // The second row has a fixed height on the screen, as it isn't shown under the tournament
    // platform and needs no second position.
    view.StatsBtn = &SceneKit::AddButton(object, "StatsBtn", "Stats", columns[0], 1350.0f, 300.0f, 130.0f,
                                         Palette::ButtonGrey, 44.0f);
    view.DeedsBtn = &SceneKit::AddButton(object, "DeedsBtn", "Achievements", columns[1], 1350.0f, 300.0f, 130.0f,
                                         Palette::ButtonGrey, 34.0f);
    view.WantedBtn = &SceneKit::AddButton(object, "WantedBtn", "Leaderboards", columns[2], 1350.0f, 300.0f, 130.0f,
                                          Palette::ButtonGrey, 34.0f);
    // A fanned hand of three cards as the menu's ornament.
    const char* faces[] = {"card/face/s_a", "card/face/h_a", "card/face/d_a"};
    // With tournaments the cards are larger and higher, taking the room of the second button row.
    // Otherwise they are 150 by 210 and span 1540 to 1750, just above the bot test button at 1780.
    const float cardW = tournament ? 180.0f : 150.0f;
    const float cardH = cardW * 1.4f;
    const float fanY = tournament ? 1300.0f : 1540.0f;
    // Neighbouring cards are half a width apart. With a width of 150 the left edges are 390, 465
    // and 540, which centres the middle card on 540.
    for (int i = 0; i < 3; ++i) {
        auto& card = SceneKit::AddImage(object, std::string("FanCard") + std::to_string(i), "card/front/0",
                                        540.0f - cardW * 0.5f + cardW * 0.5f * static_cast<float>(i - 1), fanY,
                                        cardW, cardH);
        // The face is a child of the card, so it turns with it; it ignores taps because the cards
        // are decoration.
        GameObject& face = SceneKit::AddLayer(card.Object(), "Face");
        face.AddComponent<engine::Image>(engine::Sprite(faces[i])).RaycastTarget = false;
        // Fanned about the cards' bottom edge, as a hand is held.
        auto* rect = card.Object().GetComponent<engine::RectTransform>();
        // Changing the pivot alone would shift the card, so the next two lines move its position
        // by the same amount: half a width right and a full height down, for example +75 and -210.
        // Y grows upward here, while the layout numbers passed to SceneKit grow downward.
        rect->Pivot = {0.5f, 0.0f};
        rect->AnchoredPosition.x += cardW * 0.5f;
        rect->AnchoredPosition.y -= cardH;
        // Gives 14, 0 and -14 degrees for the three cards, so the outer ones lean away from the
        // middle.
        rect->LocalRotation.z = 14.0f * static_cast<float>(1 - i);
    }

    view.MenuBtn = &SceneKit::AddButton(object, "MenuBtn", "Menu", 870.0f, 40.0f, 170.0f, 100.0f, Palette::ButtonGrey,
                                        38.0f);
    view.BotTestBtn = &SceneKit::AddButton(object, "BotTestBtn", "Bot test", 60.0f, 1780.0f, 260.0f, 90.0f,
                                           Palette::ButtonRed, 36.0f);
    // Left empty here; the view supplies the text through this pointer.
    view.VersionTxt = &SceneKit::AddLabel(object, "VersionTxt", "", 640.0f, 1800.0f, 380.0f, 60.0f, 30.0f,
                                          Align::MiddleRight);
    view.VersionTxt->SetColor(Palette::TextDim);

    // Keyboard: Return plays the first mode offered; letters open the screens.
    Shortcut(CrossSceneData::IsTournamentEnabled ? *view.ShowdownBtn : *view.SideHustleBtn, "Return");
    Shortcut(*view.OddsBtn, "T");
    Shortcut(*view.OptionsBtn, "O");
    Shortcut(*view.HelpBtn, "H");
    Shortcut(*view.StatsBtn, "S");
    Shortcut(*view.MenuBtn, "M");
    return view;
}

// Adds the pop-up with Resume and Exit and completes the menu view with MenuOverlay and ExitBtn.
// BuildMainMenu leaves both unset, so this has to run on the same view as part of the same build.
void BuildMenuOverlay(GameObject& canvas, MainMenuView& menu) {
    GameObject& overlay = SceneKit::AddOverlay(canvas, "MenuOverlay");
    menu.MenuOverlay = &SceneKit::Overlay(overlay);
    // The gold rim is 8 units larger than the panel on every side and is added first, so the panel
    // covers all of it except the border.
    SceneKit::AddPanel(overlay, "Rim", 232.0f, 592.0f, 616.0f, 736.0f, Palette::Gold);
    auto& panel = SceneKit::AddPanel(overlay, "Panel", 240.0f, 600.0f, 600.0f, 720.0f, Palette::Panel);
    // Makes the panel itself receive taps, so that one landing between the buttons doesn't pass
    // through to what lies behind the panel.
    panel.RaycastTarget = true;
    GameObject& box = panel.Object();
    auto& title = SceneKit::AddLabel(box, "TitleTxt", "Menu", 0.0f, 40.0f, 600.0f, 100.0f, 64.0f, Align::MiddleCenter);
    title.Bold = true;
    title.SetColor(Palette::Gold);
    engine::Button& resume = SceneKit::AddButton(box, "CloseMenuBtn", "Resume", 100.0f, 200.0f, 400.0f, 120.0f,
                                                 Palette::ButtonGreen);
    // A local copy of the pointer, captured by value below: the button is pressed long after this
    // function has returned, and the closure then needs only the overlay, not the menu view.
    OverlayPanel* panelRef = menu.MenuOverlay;
    resume.onClick.Bind(panelRef, [panelRef] { panelRef->DeactivateOverlay(); });
    menu.ExitBtn = &SceneKit::AddButton(box, "ExitBtn", "Exit", 100.0f, 360.0f, 400.0f, 120.0f, Palette::ButtonRed);
    // The keyboard's shortcuts, where the back key brings the player.
    const std::string keys = CrossSceneData::IsTournamentEnabled
                                 ? "Keys: Return Showdown · O options<br>T paytable · H help · Esc back"
                                 : "Keys: Return SideHustle · S stats<br>O options · T paytable · H help<br>Esc back";
    SceneKit::AddLabel(box, "KeysTxt", keys, 30.0f, 510.0f, 540.0f, 170.0f, 30.0f, Align::MiddleCenter)
        .SetColor(Palette::TextDim);
}

// Builds the volume sliders and the card back picker. The view gets the action channel to announce
// changes and the card art store that holds the backs.
void BuildOptions(GameObject& canvas, engine::Runtime& runtime) {
    auto& view = AddStackView<OptionsView>(canvas, runtime, "OptionsView", "Options");
    GameObject& object = view.Object();
    view.ActionSync = &MainMenuScene::SharedActions(runtime);
    view.CardArtSync = &CardArtStore::Shared(runtime);

    GameObject& sound = AddSection(object, "SoundPanel", "Sound", 290.0f, 420.0f);
    // Field is the address of the view's pointer, which lets one loop build both rows and still
    // store each slider in its own member.
    struct SliderRow {
        const char* Name;
        const char* Caption;
        float Y;
        engine::Slider** Field;
    };
    const SliderRow sliders[] = {{"MusicVolSlider", "Music", 110.0f, &view.MusicVolSlider},
                                  {"SfxVolSlider", "Effects", 260.0f, &view.SfxVolSlider}};
    for (const SliderRow& row : sliders) {
        SceneKit::AddLabel(sound, std::string(row.Caption) + "Label", row.Caption, 40.0f, row.Y, 200.0f, 80.0f, 40.0f);
        // The box is 500 wide, and the fill and TrackWidth below repeat that number. All three
        // have to change together, or the picture would no longer match the slider's value.
        GameObject& sliderObject = SceneKit::AddBox(sound, row.Name, 240.0f, row.Y, 500.0f, 80.0f);
        // The track is the slider's own picture, so a tap anywhere along it sets the level.
        sliderObject.AddComponent<engine::Image>(engine::Sprite(SceneKit::PanelSprite))
            .SetColor({0.10f, 0.14f, 0.12f, 1.0f});
        auto& slider = sliderObject.AddComponent<engine::Slider>();
        // Volumes travel as 0 to 1 from here on; the percentage exists only in the value label.
        slider.SetRange(0.0f, 1.0f);
        *row.Field = &slider;
        // Fill, handle and label are laid out for full volume: the fill spans the whole track and
        // the handle, 100 wide at 450, is centred on its end at 500.
        auto& fill = SceneKit::AddImage(sliderObject, "Fill", SceneKit::PanelSprite, 0.0f, 0.0f, 500.0f, 80.0f,
                                        Palette::ButtonGreen);
        auto& handle = SceneKit::AddImage(sliderObject, "Handle", SceneKit::RoundSprite, 450.0f, -10.0f, 100.0f,
                                          100.0f, Palette::Gold);
        auto& value = SceneKit::AddLabel(sound, std::string(row.Caption) + "ValueTxt", "100%", 790.0f, row.Y,
                                         130.0f, 80.0f, 36.0f, Align::MiddleRight);
        // Keeps fill, handle and label in step with the slider, so OptionsView only has to deal
        // with the slider itself.
        auto& visual = sliderObject.AddComponent<VolumeSliderView>();
        visual.Source = &slider;
        visual.Fill = fill.Object().GetComponent<engine::RectTransform>();
        visual.Handle = handle.Object().GetComponent<engine::RectTransform>();
        visual.ValueTxt = &value;
        visual.TrackWidth = 500.0f;
    }

    GameObject& backs = AddSection(object, "CardBackPanel", "Card back", 750.0f, 940.0f);
    // The chosen back, large, and the six to choose from.
    view.ActiveCardBack = &SceneKit::AddImage(backs, "ActiveCardBack", "card/back/4", 350.0f, 100.0f, 260.0f, 364.0f);
    // Added before the choices so that it lies behind them and shows as a border around the
    // selected one.
    view.CardBackSelection = &SceneKit::AddImage(backs, "SelectionRing", SceneKit::PanelSprite, 0.0f, 0.0f, 10.0f,
                                                 10.0f, Palette::Gold);
    // A reference into the shared store, not a copy. The store's backs must be loaded by the time
    // this runs, since the buttons are made from the list as it is now.
    const std::vector<engine::Sprite>& choices = view.CardArtSync->CardBacks;
    // At most six fit: each is 130 wide at a step of 145, so the sixth covers 775 to 905 of the
    // 960 wide panel. A store with fewer backs simply gives fewer buttons.
    for (size_t i = 0; i < choices.size() && i < 6; ++i) {
        const float x = 50.0f + static_cast<float>(i) * 145.0f;
        GameObject& choice = SceneKit::AddBox(backs, "CardBack" + std::to_string(i) + "Btn", x, 560.0f, 130.0f, 182.0f);
        choice.AddComponent<engine::Image>(choices[i]);
        // Buttons are appended in the store's order, so a button's index in CardBackBtns is also
        // the index of its back in CardBacks.
        view.CardBackBtns.push_back(&choice.AddComponent<engine::Button>());
    }
    SceneKit::AddLabel(backs, "HintTxt", "Tap a back to use it at the table.", 40.0f, 790.0f, 880.0f, 60.0f, 32.0f,
                       Align::MiddleCenter)
        .SetColor(Palette::TextDim);
}

// Builds three panels and stores each value label in the view, which fills in the figures. The
// panels cover 260 to 490, 510 to 860 and 880 to 1720, which ends just above the close button at
// 1740; making one taller means moving the others.
void BuildStats(GameObject& canvas, engine::Runtime& runtime) {
    auto& view = AddStackView<PlayerStatsView>(canvas, runtime, "PlayerStatsView", "Statistics");
    GameObject& object = view.Object();

    GameObject& showdown = AddSection(object, "ShowdownArea", "Showdown", 260.0f, 230.0f);
    // The view keeps the whole panel as well as its labels, so it can treat the area as one unit.
    view.ShowdownArea = &showdown;
    view.Showdown.NumMatchesTxt = &AddStatRow(showdown, "NumMatchesTxt", "Matches played", 90.0f);
    view.Showdown.HighScoreTxt = &AddStatRow(showdown, "HighScoreTxt", "High score", 150.0f);

    GameObject& current = AddSection(object, "CurrentSideHustle", "Current SideHustle", 510.0f, 350.0f);
    view.CurrentSideHustle.NumHandsTxt = &AddStatRow(current, "NumHandsTxt", "Hands played", 90.0f);
    view.CurrentSideHustle.BankrollTxt = &AddStatRow(current, "BankrollTxt", "Bankroll", 150.0f);
    view.CurrentSideHustle.BankrollPeakTxt = &AddStatRow(current, "BankrollPeakTxt", "Peak bankroll", 210.0f);
    view.CurrentSideHustle.WinRatioTxt = &AddStatRow(current, "WinRatioTxt", "Win ratio", 270.0f);

    GameObject& life = AddSection(object, "SideHustle", "SideHustle lifetime", 880.0f, 840.0f);
    // Has to be a reference: the table below stores addresses of its members, and with a copy the
    // labels would end up in a local that vanishes on return.
    auto& s = view.SideHustle;
    s.NumHandsTxt = &AddStatRow(life, "NumHandsTxt", "Hands", 86.0f);
    s.HandsWonTxt = &AddStatRow(life, "HandsWonTxt", "Won", 140.0f);
    s.HandsLostTxt = &AddStatRow(life, "HandsLostTxt", "Lost", 194.0f);
    s.HandsPushedTxt = &AddStatRow(life, "HandsPushedTxt", "Pushed", 248.0f);
    // Same pattern as the slider rows: each entry carries the address of the view field that
    // receives the label.
    struct RankRow {
        const char* Name;
        const char* Caption;
        engine::Text** Field;
    };
    const RankRow ranks[] = {
        {"NumRoyalFlushTxt", "Royal flush", &s.NumRoyalFlushTxt},
        {"NumStraightFlushTxt", "Straight flush", &s.NumStraightFlushTxt},
        {"NumQuadTxt", "Four of a kind", &s.NumQuadTxt},
        {"NumFullHouseTxt", "Full house", &s.NumFullHouseTxt},
        {"NumFlushTxt", "Flush", &s.NumFlushTxt},
        {"NumStraightTxt", "Straight", &s.NumStraightTxt},
        {"NumTripsTxt", "Three of a kind", &s.NumTripsTxt},
        {"NumTwoPairTxt", "Two pair", &s.NumTwoPairTxt},
        {"NumPairTxt", "Pair", &s.NumPairTxt},
        {"NumHighCardTxt", "High card", &s.NumHighCardTxt},
    };
    // Two columns of five, under the result counts.
    for (size_t i = 0; i < std::size(ranks); ++i) {
        // The columns keep a clear gap between a count and the next column's name.
        const float x = i < 5 ? 40.0f : 510.0f;
        // The remainder gives the row within the column. Entry 7, for example, goes to the right
        // column at x 510, row 2, so y is 330 + 2 * 84 = 498.
        const float y = 330.0f + static_cast<float>(i % 5) * 84.0f;
        SceneKit::AddLabel(life, std::string(ranks[i].Name) + "Label", ranks[i].Caption, x, y, 260.0f, 56.0f, 32.0f)
            .SetColor(Palette::TextDim);
        // The count ends 400 to the right of the column's start, at 440 in the left column, which
        // leaves 70 before the right column begins at 510.
        auto& value = SceneKit::AddLabel(life, ranks[i].Name, "0", x + 250.0f, y, 150.0f, 56.0f, 36.0f,
                                         Align::MiddleRight);
        value.Bold = true;
        *ranks[i].Field = &value;
    }
}

// Turns the field names reported by OddsPaytable::Fields into text for players. A name without an
// entry is returned unchanged, which suits single words; a new field with a compound name needs a
// line here.
std::string HandName(const char* field) {
    const std::string name = field;
    if (name == "TwoPair") return "Two pair";
    if (name == "Trip") return "Three of a kind";
    if (name == "FullHouse") return "Full house";
    if (name == "Quad") return "Four of a kind";
    if (name == "StraightFlush") return "Straight flush";
    if (name == "RoyalFlush") return "Royal flush";
    return name;
}

// The text states winnings relative to the stake: odds of 3 read "3 to 1".
std::string FormatOdds(int32_t odds) { return FormatNumber::AddCommas(odds) + " to 1"; }

// One paytable: its paying rows, best hand first.
float AddPaytable(GameObject& parent, std::string name, const std::string& title, const std::string& note,
                  OddsPaytable table, float y) {
    // Rows are collected first because the panel's height depends on how many there are. The table
    // is taken by value, as Fields hands out non-const references and the caller's settings are
    // const.
    std::vector<std::pair<std::string, int32_t>> rows;
    table.Fields([&rows](const char* field, int32_t& odds) {
        // Inserting at the front reverses the order in which Fields visits the hands, so the last
        // one visited comes out on top. Hands with odds of zero pay nothing and get no row.
        if (odds != 0) rows.insert(rows.begin(), {HandName(field), odds});
    });
    // An empty table still reserves one row for the message below. Three paying hands give 150 +
    // 180 = 330; their rows start at 136, 196 and 256, and the last ends at 312, inside the panel.
    const float height = 150.0f + 60.0f * static_cast<float>(rows.empty() ? 1 : rows.size());
    GameObject& section = AddSection(parent, std::move(name), title, y, height);
    SceneKit::AddLabel(section, "NoteTxt", note, 40.0f, 76.0f, 880.0f, 50.0f, 30.0f).SetColor(Palette::TextDim);
    float rowY = 136.0f;
    int index = 0;
    for (const auto& [hand, odds] : rows) {
        // The running number keeps object names distinct within the section.
        const std::string row = "Row" + std::to_string(index++);
        SceneKit::AddLabel(section, row + "HandTxt", hand, 40.0f, rowY, 560.0f, 56.0f, 38.0f);
        auto& pays = SceneKit::AddLabel(section, row + "OddsTxt", FormatOdds(odds), 600.0f, rowY, 300.0f, 56.0f,
                                        40.0f, Align::MiddleRight);
        pays.Bold = true;
        pays.SetColor(Palette::Gold);
        rowY += 60.0f;
    }
    if (rows.empty()) SceneKit::AddLabel(section, "EmptyTxt", "This bet pays nothing extra.", 40.0f, rowY, 880.0f, 56.0f);
    // Returns where the next block may start, 30 below this panel. A table at 260 with three rows
    // is 330 high, so the next one starts at 620.
    return y + height + 30.0f;
}

// Stacks the two tables and the rules text, passing each block's end on as the next one's start,
// so the page adapts to the number of paying hands.
void BuildPaytable(GameObject& canvas, engine::Runtime& runtime) {
    auto& view = AddStackView<PayTableView>(canvas, runtime, "PayTableView", "Paytable");
    GameObject& object = view.Object();

    // The odds the table pays: the game parameters it plays by, loaded once for the run.
    GameTableScene::LoadGameParams(runtime);
    // Read after LoadGameParams, so the page shows the loaded odds even if the player opens the
    // menu before any table. The reference points into the shared game state, and the labels are
    // written once, during this build.
    const DownloadableSettings& params = GameTableScene::SharedGameState(runtime).Settings;
    float y = AddPaytable(object, "TripsPaytable", "Trips", "Pays on your own hand, win or lose.",
                          params.TripsPaytable, 260.0f);
    y = AddPaytable(object, "AntePaytable", "Blind", "Pays when your hand beats the house.", params.AntePaytable, y);
    // The text follows the tables but starts no lower than 1560; being 160 high, it then ends at
    // 1720, above the close button.
    SceneKit::AddLabel(object, "RulesTxt",
                       "Ante and Play pay 1 to 1.<br>The house qualifies with a pair or better;<br>if it does not, "
                       "your Ante comes back.",
                       60.0f, std::min(y, 1560.0f), 960.0f, 160.0f, 34.0f, Align::MiddleCenter)
        .SetColor(Palette::TextDim);
}

} // namespace

// One set of options for the whole process, created on first call and handed out by reference, so
// callers can change it. The ad and remote settings builders read it during Build; later changes
// reach the scene when it is built again.
MainMenuScene::Options& MainMenuScene::Settings() {
    static Options options;
    return options;
}

// Passes the address of Build instead of calling it, leaving it to the scene manager when to
// build.
void MainMenuScene::Register(engine::SceneManager& scenes) { scenes.Register(Name, &MainMenuScene::Build); }

// Every call with the same runtime gives the same channel. The menu, the options, the audio
// controller and the remote settings controller rely on this to reach each other.
ActionBroadcastEvent& MainMenuScene::SharedActions(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<ActionBroadcastEvent>(ActionChannelAsset);
}

// The views and the back key must all use this one stack, otherwise Esc would act on a different
// stack from the one the views open on.
ViewStackEvent& MainMenuScene::SharedViewStack(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<ViewStackEvent>(ViewStackAsset);
}

namespace {

// Labels do not wrap: a paragraph is broken into lines of at most `width` characters, at spaces.
std::string Wrap(const std::string& paragraph, size_t width) {
    std::string out;
    std::string line;
    std::istringstream words(paragraph);
    std::string word;
    // Extraction skips any run of white space, so repeated spaces collapse into one.
    while (words >> word) {
        // The check for an empty line lets a word longer than the width stand on a line of its own
        // instead of producing an empty line before it.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "<br>") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    // The last line never triggers the overflow branch, so it is added here; an empty paragraph
    // gives an empty string.
    if (!line.empty()) out += (out.empty() ? "" : "<br>") + line;
    return out;
}

} // namespace

// Reads the help file and cuts it into titled sections whose bodies are already wrapped for
// labels. The file is read again on each call. A file that is missing, unreadable or empty leaves
// raw empty and yields one untitled section with a short text.
std::vector<MainMenuScene::HelpSection> MainMenuScene::HelpSections() {
    std::string raw;
    if (const auto path = engine::FindAssetPath("help.txt")) {
        // Binary mode delivers the bytes as stored, which is why a carriage return before the line
        // end is removed further down.
        std::ifstream in(*path, std::ios::binary);
        raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (raw.empty()) {
        engine::Log::Error("Help text missing: assets/help.txt");
        return {{"", Wrap("Beat the house with up to three hands. See the paytable for what each bet pays.",
                          HelpLineLength)}};
    }
    // Notes ("#") are dropped, "## " starts a section, blank lines separate paragraphs.
    std::vector<HelpSection> sections;
    std::istringstream lines(raw);
    std::string line;
    // Remembers that a blank line came before the current one. Several in a row count once, and a
    // dropped note in between doesn't clear it.
    bool blank = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Has to come before the test for notes, as a heading starts with "#" too and would be
        // dropped.
        if (line.rfind("## ", 0) == 0) {
            sections.push_back({line.substr(3), ""});
            blank = false;
            continue;
        }
        if (!line.empty() && line[0] == '#') continue;
        if (line.empty()) {
            blank = true;
            continue;
        }
        // Text before the first heading gets a section without a title, so back() below is valid.
        if (sections.empty()) sections.push_back({});
        std::string& body = sections.back().Body;
        // A blank line in the source becomes an empty line between paragraphs, a plain line end
        // just a break. Nothing goes before the first text of a section, so blank lines under a
        // heading have no effect.
        if (!body.empty()) body += blank ? "<br><br>" : "<br>";
        body += Wrap(line, HelpLineLength);
        blank = false;
    }
    return sections;
}

// Builds the canvas content from back to front: the menu, then the overlay, then the full-screen
// views, and the dialogs last so that they lie over all of them.
void MainMenuScene::Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    GameObject& canvas = scene.CreateObject("Canvas");
    SceneKit::Stretch(canvas);
    canvas.AddComponent<engine::Image>(engine::Sprite("ui/felt")).SetColor(Palette::Felt);

    // The reference is used again for the overlay and the back key, both of which act on this same
    // view.
    MainMenuView& menu = BuildMainMenu(canvas, runtime);
    BuildMenuOverlay(canvas, menu);
    BuildOptions(canvas, runtime);
    BuildStats(canvas, runtime);
    BuildPaytable(canvas, runtime);
    DialogPrefabs::BuildDialogSystem(canvas, DialogPrefabs::SharedDialogChannel(runtime));

    // One back key for the scene: it closes the open view, and at the bottom of the stack toggles the menu
    // overlay (which holds Exit).
    GameObject& back = scene.CreateObject("BackKey");
    auto& backKey = back.AddComponent<BackKey>();
    backKey.ViewStackSync = &SharedViewStack(runtime);
    // The menu's handler runs when no view is left to close. The captured reference is to the
    // component, so the binding outlives this function.
    backKey.GoBackAction.Bind(&menu, [&menu] { menu.OnBackAtRoot(); });

    // The services go on objects of their own at the scene's root, apart from the canvas.
    BuildServices(scene);
}

void MainMenuScene::BuildServices(engine::Scene& scene) {
    BuildAudio(scene);
    BuildAds(scene);
    BuildRemoteSettings(scene);
}

// Sets up the controller, the mixers with their snapshots, and one sound source for each
// GameAction. An action sent on the channel reaches the controller through the listener, and each
// source carries its action in an AudioSourceNode.
AudioCtrl& MainMenuScene::BuildAudio(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    GameObject& root = scene.CreateObject("AudioCtrl");
    auto& ctrl = root.AddComponent<AudioCtrl>();
    auto& listener = root.AddComponent<ActionBroadcastListener>();
    // Bound before the audio system is looked up, so the controller hears actions and volume
    // changes even in a run without sound.
    listener.Event = &SharedActions(runtime);
    listener.GameActionObserver.Bind(&ctrl, [&ctrl](GameAction a) { ctrl.OnGameAction(a); });
    listener.MusicVolumeObserver.Bind(&ctrl, [&ctrl](float v) { ctrl.SetMusicVol(v); });
    listener.SfxVolumeObserver.Bind(&ctrl, [&ctrl](float v) { ctrl.SetSFXVol(v); });

    engine::AudioSystem* system = runtime.FindService<engine::AudioSystem>();
    // Without an audio system the controller is returned with no mixers, snapshots or sources
    // attached.
    if (!system) {
        engine::Log::Warning("No audio system: the game plays without sound");
        return ctrl;
    }
    // The mixers live in the audio system for the whole run; a later copy of this scene finds them made.
    engine::AudioMixer& master = system->Mixer("Master");
    engine::AudioMixer& music = system->Mixer("Music");
    engine::AudioMixer& sfx = system->Mixer("SFX");
    // Runs parallel to the snapshot names below: entry i of one belongs to entry i of the other,
    // so both have to keep the same order.
    const GameAction tracks[] = {GameAction::Show_Main, GameAction::Show_Showdown, GameAction::Show_SideHustle};
    // This snapshot is created inside the block, so its presence shows that the setup has run.
    // Without the test a second scene load would add the groups and snapshots again.
    if (!music.FindSnapshot("Music_Menu")) {
        // Music and effects both feed the master mixer, which lets one snapshot there mute
        // everything.
        music.SetOutput(&master.Master());
        sfx.SetOutput(&master.Master());
        // The player's volume acts on the mixer's master group, while the snapshots below set the
        // levels of the track groups. Keeping them apart means a cross-fade doesn't overwrite the
        // chosen volume.
        music.ExposeVolume(AudioCtrl::MusicVolParam, music.Master());
        sfx.ExposeVolume(AudioCtrl::SfxVolParam, sfx.Master());
        // The groups must exist before the snapshots are filled, because the result of FindGroup
        // is dereferenced there.
        for (GameAction track : tracks) music.AddGroup(ToString(track));
        const char* snapshots[] = {"Music_Menu", "Music_Showdown", "Music_SideHustle"};
        for (size_t i = 0; i < 3; ++i) {
            // For i = 1 the Showdown track is set to 0 dB and the other two to -80 dB, which is
            // practically silent.
            engine::AudioMixerSnapshot& snapshot = music.AddSnapshot(snapshots[i]);
            // Each game screen has its track up and the others silent, so a move between them cross-fades.
            for (size_t t = 0; t < 3; ++t)
                snapshot.SetVolume(*music.FindGroup(ToString(tracks[t])), t == i ? 0.0f : -80.0f);
        }
        // Acts on the master mixer alone, so muting and unmuting leave the music's current
        // snapshot as it was.
        master.AddSnapshot("MuteAll").SetVolume(master.Master(), -80.0f);
        master.AddSnapshot("UnMuteAll").SetVolume(master.Master(), 0.0f);
    }
    ctrl.MasterMixer = &master;
    ctrl.MusicMixer = &music;
    ctrl.SfxMixer = &sfx;
    // Looked up by name outside the block, so the controller gets its snapshots whether they were
    // made just now or by an earlier load.
    ctrl.AudioSnapshots.MuteAll = master.FindSnapshot("MuteAll");
    ctrl.AudioSnapshots.UnMuteAll = master.FindSnapshot("UnMuteAll");
    ctrl.AudioSnapshots.Music_Menu = music.FindSnapshot("Music_Menu");
    ctrl.AudioSnapshots.Music_Showdown = music.FindSnapshot("Music_Showdown");
    ctrl.AudioSnapshots.Music_SideHustle = music.FindSnapshot("Music_SideHustle");

    // Runs through the enum by number, so GameAction values have to be contiguous from 0 to
    // GameActionCount - 1. A new action gets its source here without further work, but a new music
    // track must also be added to isTrack and to the tracks above.
    for (int32_t value = 0; value < GameActionCount; ++value) {
        const auto action = static_cast<GameAction>(value);
        const bool isTrack = action == GameAction::Show_Main || action == GameAction::Show_Showdown ||
                             action == GameAction::Show_SideHustle;
        GameObject& child = root.CreateChild(ToString(action));
        auto& source = child.AddComponent<engine::AudioSource>();
        // Generated sounds are registered by name by the window's art and sound maker; headless runs get
        // silent clips of the same length.
        const std::string clipName = (isTrack ? "music/" : "sound/") + ToString(action);
        if (const engine::AudioClip* made = runtime.Assets().Find<engine::AudioClip>(clipName)) {
            // Aliases an empty owner: the shared pointer refers to the registry's clip without
            // counting references and won't delete it. The clip therefore has to stay in the
            // registry for as long as the source uses it.
            source.Clip = std::shared_ptr<const engine::AudioClip>(std::shared_ptr<const engine::AudioClip>{}, made);
        } else {
            source.Clip = std::make_shared<engine::AudioClip>(clipName, isTrack ? 96.0f : 0.4f);
        }
        // Music repeats until something else takes over; effects play through once.
        source.Loop = isTrack;
        // Each track goes to its own group, found by the same name it was added under, so
        // snapshots can fade it separately. All effects share one group and follow the effects
        // volume together.
        source.OutputAudioMixerGroup = isTrack ? music.FindGroup(ToString(action)) : &sfx.Master();
        child.AddComponent<AudioSourceNode>().Action = action;
    }
    return ctrl;
}

AdCtrl& MainMenuScene::BuildAds(engine::Scene& scene) {
    const Options& options = Settings();
    GameObject& root = scene.CreateObject("AdCtrl");
    // Fills the screen because the ad sheet is laid out inside this object.
    SceneKit::Stretch(root);
    auto& ctrl = root.AddComponent<AdCtrl>();
    ctrl.ActiveAdProvider = options.AdProvider;
    // The providers wait inactive; the controller wakes the one it uses.
    GameObject& mobile = root.CreateChild("MobileAds");
    mobile.AddComponent<AdProvider_MobileAds>();
    // Deactivated while the scene is still being built, so that a provider which isn't chosen
    // stays idle.
    mobile.SetActive(false);
    GameObject& engineAds = root.CreateChild("EngineAds");
    engineAds.AddComponent<AdProvider_EngineAds>();
    engineAds.SetActive(false);
    GameObject& mediation = root.CreateChild("Mediation");
    mediation.AddComponent<AdProvider_Mediation>();
    mediation.SetActive(false);

    // The stand-in network's ad: a modal sheet over everything (it lives with the controller, drawn last).
    GameObject& standIn = SceneKit::AddLayer(root, "StandInAds");
    auto& provider = standIn.AddComponent<AdProvider_StandIn>();
    provider.DurationSeconds = options.StandInAdSeconds;
    // The sheet is a child of the provider's object, so the overlay's canvas group covers the
    // picture alone and the provider itself isn't part of what is shown and hidden.
    GameObject& sheet = SceneKit::AddLayer(standIn, "AdOverlay");
    provider.Overlay = &SceneKit::AddCanvasGroup(sheet, false);
    // No sprite, just nearly opaque black, which dims the game behind the ad card.
    sheet.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.88f});
    SceneKit::AddPanel(sheet, "Card", 120.0f, 560.0f, 840.0f, 800.0f, {0.16f, 0.10f, 0.30f, 1.0f});
    SceneKit::AddLabel(sheet, "AdLabelTxt", "ADVERTISEMENT", 120.0f, 600.0f, 840.0f, 60.0f, 34.0f, Align::MiddleCenter)
        .SetColor(Palette::TextDim);
    auto& pitch = SceneKit::AddLabel(sheet, "PitchTxt", "Hold'em Hustle Gold<br>Deal yourself in!", 160.0f, 740.0f,
                                     760.0f, 240.0f, 60.0f, Align::MiddleCenter);
    pitch.Bold = true;
    pitch.SetColor(Palette::Gold);
    // Placement and countdown start out empty; the provider gets pointers to both labels and
    // writes them while an ad is showing.
    provider.PlacementTxt = &SceneKit::AddLabel(sheet, "PlacementTxt", "", 160.0f, 1010.0f, 760.0f, 50.0f, 28.0f,
                                                Align::MiddleCenter);
    provider.PlacementTxt->SetColor(Palette::TextDim);
    SceneKit::AddLabel(sheet, "ResumeTxt", "Your game continues in", 160.0f, 1110.0f, 760.0f, 60.0f, 36.0f,
                       Align::MiddleCenter);
    provider.CountdownTxt = &SceneKit::AddLabel(sheet, "CountdownTxt", "", 160.0f, 1180.0f, 760.0f, 120.0f, 96.0f,
                                                Align::MiddleCenter);
    provider.CountdownTxt->Bold = true;
    // Comes last, once the sheet is complete, and leaves this provider waiting like the other
    // three.
    standIn.SetActive(false);
    return ctrl;
}

// The controller reports on the action channel that the menu's listener observes, and uses the
// dialog channel for its update notice. Both must come from the shared accessors, or the menu
// would not hear of new settings.
RemoteSettingsCtrl& MainMenuScene::BuildRemoteSettings(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    GameObject& root = scene.CreateObject("RemoteSettings");
    auto& ctrl = root.AddComponent<RemoteSettingsCtrl>();
    ctrl.ActionSync = &SharedActions(runtime);
    ctrl.DialogSync = &DialogPrefabs::SharedDialogChannel(runtime);
    ctrl.UpdateRequiredDlgTemplate = MenuPrefabs::UpdateRequiredDialogTemplate();
    // Taken from Settings() at this point, so the link has to be set before the scene is built.
    ctrl.AppStore_VRN = Settings().UpdateLink;
    return ctrl;
}

} // namespace holdem

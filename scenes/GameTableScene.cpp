/*
 * Builds the game table's canvas in code: the playing table, the header, the result screens, the
 * bot panel and, last, the dialog layer. The game state, the action channel and the card art are
 * shared objects of the runtime, and the builders pass them on to the views. State changes come in
 * through listeners that call the views, while a timeline player on the canvas calls the table
 * back through named signals. The views hold plain pointers to the widgets, so the table has to
 * exist before the header, which fills in the table's remaining fields. In a bot test the playing
 * views are built all the same and then switched off.
 */
#include "scenes/GameTableScene.h"

#include <initializer_list>

#include "bots/harness/BotLeaderboardItemView.h"
#include "bots/harness/BotLeaderboardView.h"
#include "bots/harness/BotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "flow/GameState.h"
#include "flow/GameStateListener.h"
#include "scenes/CardPrefabs.h"
#include "scenes/DialogPrefabs.h"
#include "scenes/ResultsSceneKit.h"
#include "scenes/SceneKit.h"
#include "scenes/TableAnimations.h"
#include "screens/results/HandResultsView.h"
#include "screens/results/MatchResultsView.h"
#include "screens/results/RoundResultsOverlayView.h"
#include "engine/anim/Animator.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/anim/TimelinePlayer.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/GenericDialogView.h"
#include "framework/ui/ImageSelector.h"
#include "framework/ui/NumberTweener.h"
#include "framework/ui/TimerCountDown.h"
#include "table/AnimState_HandButton.h"
#include "table/AnimState_HandPosition.h"
#include "table/AnteOverlayView.h"
#include "table/CardArtStore.h"
#include "table/CardSlotView.h"
#include "table/CardView.h"
#include "table/GameTableView.h"
#include "table/HeaderView.h"
#include "table/PlayerHandView.h"
#include "table/SleveCardView.h"

namespace holdem {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Text;

// Column positions shared by the header and the rows.
struct Column {
    // Stem of the object names: "Name" gives "HeaderName" in the header line and "NameTxt" in a
    // row.
    const char* Name;
    const char* Header;
    // Measured from the left edge of the board and of a row alike, which is what keeps headings
    // and values in line.
    float X;
    float Width;
};
// Each X is the previous X plus its Width (80 + 300 = 380, 380 + 180 = 560), and the last column
// ends at 1000, the width of the board. Widening one column means shifting those after it.
// BuildLeaderboardRow relies on the order and on there being five entries.
constexpr Column kColumns[] = {
    {"Rank", "#", 0.0f, 80.0f},
    {"Name", "Bot", 80.0f, 300.0f},
    {"MatchWins", "Wins", 380.0f, 180.0f},
    {"TotalStaked", "Staked", 560.0f, 220.0f},
    {"TotalGain", "Gain", 780.0f, 220.0f},
};

} // namespace

void GameTableScene::Register(engine::SceneManager& scenes) { scenes.Register(Name, &GameTableScene::Build); }

// The first call creates the state and later calls return the same object, so scenes of one
// runtime work on one match state.
GameState& GameTableScene::SharedGameState(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<GameState>(GameStateAsset);
}

// Reads the settings once per runtime. A marker asset records that it has happened; without it,
// building the scene again would load the settings over whatever had been changed since. The
// marker's type is local to this function, so no other code can ask for it by type.
void GameTableScene::LoadGameParams(engine::Runtime& runtime) {
    struct Loaded {};
    if (runtime.Assets().Find<Loaded>("GameParamsLoaded")) return;
    runtime.Assets().GetOrCreate<Loaded>("GameParamsLoaded");
    SharedGameState(runtime).Settings.LoadFromAsset();
}

ActionBroadcastEvent& GameTableScene::SharedActionChannel(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<ActionBroadcastEvent>(ActionChannelAsset);
}

CardArtStore& GameTableScene::SharedCardArt(engine::Runtime& runtime) { return CardArtStore::Shared(runtime); }

// The order of the calls is the drawing order, from the table at the bottom to the dialogs on top.
// It also follows the dependencies: the header needs the table, and the results hook into both the
// table and the dialog channel.
void GameTableScene::Build(engine::Scene& scene) {
    engine::Runtime& runtime = scene.GetRuntime();
    // Comes before the builders, so that the views find the settings loaded when they first use
    // the state.
    LoadGameParams(runtime);
    GameState& gameState = SharedGameState(runtime);
    ActionBroadcastEvent& actions = SharedActionChannel(runtime);
    const CardArtStore& art = SharedCardArt(runtime);

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>().Stretch();
    GameTableView& table = BuildTable(canvas, gameState, actions, art);
    HeaderView& header = BuildHeader(canvas, gameState, table);
    // The hand results and the dialog system at the end must be given the same channel, or a
    // dialog requested by the one would not reach the listener of the other.
    DialogSpawnEvent& dialogs = DialogPrefabs::SharedDialogChannel(runtime);
    // The round's results draw over the table; the table's director plays their timeline, whose end
    // (while the results are still up) moves the match on.
    RoundResultsOverlayView& roundResults = ResultsSceneKit::BuildRoundResults(canvas, gameState, actions, false);
    table.OnResultsTimelineEnd.Bind(&roundResults, [&roundResults] { roundResults.OnTimelineComplete(); });
    HandResultsView& handResults = ResultsSceneKit::BuildHandResults(canvas, gameState, actions, dialogs, art);
    handResults.ResetSideHustleDlgTemplate = ReloadDialogTemplate();
    // Return is also the key of the deal button and of the submit button below. A shortcut works
    // only where a tap would, so the button that can be reached at the moment is the one that
    // answers.
    if (handResults.ContinueBtn) handResults.ContinueBtn->Object().AddComponent<engine::KeyShortcut>("Return");
    MatchResultsView& matchResults = ResultsSceneKit::BuildMatchResults(canvas, gameState, actions, art);
    if (matchResults.SubmitScoreBtn) matchResults.SubmitScoreBtn->Object().AddComponent<engine::KeyShortcut>("Return");
    BuildBotPanel(canvas, gameState);
    DialogPrefabs::BuildDialogSystem(canvas, dialogs);
    // The bot harness drives the state machine by itself: the table, its header and the results stay out of it
    // (inactive, so they neither start a game nor cost anything in the harness's many frames).
    if (CrossSceneData::IsBotTest) {
        // Runs after everything is built, so the pointers and bindings between the views are
        // complete even when they are switched off. The bot panel and the dialog layer stay
        // active. The list is typed by the common base class because the five views have different
        // types.
        for (engine::Component* part : std::initializer_list<engine::Component*>{&table, &header, &roundResults, &handResults, &matchResults})
            part->Object().SetActive(false);
    }
}

// Lays a nearly opaque panel (alpha 0.96) over the canvas and hands its controls to the view as
// pointers. Build calls this in both modes, since only the switching off of the other views
// depends on the bot test.
BotView& GameTableScene::BuildBotPanel(GameObject& canvas, GameState& gameState) {
    GameObject& panel = canvas.CreateChild("BotView");
    panel.AddComponent<RectTransform>().Stretch();
    panel.AddComponent<engine::CanvasGroup>();
    panel.AddComponent<engine::Image>().SetColor({0.08f, 0.18f, 0.12f, 0.96f});
    auto& view = panel.AddComponent<BotView>();
    view.GameStateSync = &gameState;

    // The state machine's state changes reach the view through this listener.
    auto& listener = panel.AddComponent<GameStateListener>();
    listener.Event = &gameState;
    // `view` is itself a reference, so the lambda refers to the component in the object tree and
    // not to a local of this function; it stays valid after the return for as long as the
    // component exists.
    listener.GameStateObserver.Bind(&view, [&view](GameState::HandState state) { view.OnGameStateChanged(state); });

    SceneKit::AddLabel(panel, "Title", "Bot test", 60.0f, 60.0f, 960.0f, 90.0f, 60.0f, Text::Alignment::MiddleCenter).Bold = true;

    SceneKit::AddLabel(panel, "NumMatchesLabel", "Matches / rounds", 60.0f, 200.0f, 400.0f, 70.0f);
    view.NumMatchesInput = &SceneKit::AddIntInput(panel, "NumMatchesInput", "5000", 480.0f, 200.0f);
    // The largest such count, 2147483647, has ten digits, so a lower limit would cut off the top
    // of the range.
    view.NumMatchesInput->CharacterLimit = 10; // any positive 32-bit count
    SceneKit::AddLabel(panel, "NumRandBotsLabel", "Random bots", 60.0f, 300.0f, 400.0f, 70.0f);
    view.NumRandBotsInput = &SceneKit::AddIntInput(panel, "NumRandBotsInput", "3", 480.0f, 300.0f);

    SceneKit::AddLabel(panel, "GameModeLabel", "Mode", 60.0f, 400.0f, 400.0f, 70.0f);
    // The drop-down shows its caption in its own label.
    GameObject& dropObject = panel.CreateChild("GameModeDropDown");
    SceneKit::PlaceTopLeft(dropObject, 480.0f, 400.0f, 300.0f, 70.0f);
    auto& caption = dropObject.AddComponent<Text>("Showdown");
    caption.FontSize = 36.0f;
    caption.Align = Text::Alignment::MiddleLeft;
    auto& drop = dropObject.AddComponent<engine::Dropdown>();
    // CaptionText is assigned only after this call, so the label starts with the text it was
    // created with, which therefore has to match the first option.
    drop.SetOptions({"Showdown", "SideHustle"});
    drop.CaptionText = &caption;
    view.GameModeDropDown = &drop;

    view.StartBtn = &SceneKit::AddTextButton(panel, "StartBtn", "Start", 60.0f, 520.0f);
    view.ExitBtn = &SceneKit::AddTextButton(panel, "ExitBtn", "Exit", 720.0f, 520.0f);

    view.CompletedMatchCount = &SceneKit::AddLabel(panel, "CompletedMatchCount", "0", 60.0f, 640.0f, 960.0f, 70.0f, 44.0f,
                                         Text::Alignment::MiddleCenter);
    view.StatusTxt = &SceneKit::AddLabel(panel, "StatusTxt", "", 60.0f, 720.0f, 960.0f, 60.0f, 32.0f,
                               Text::Alignment::MiddleCenter);

    // The leaderboard: a header line over a scroll view whose content holds one row per bot.
    GameObject& board = panel.CreateChild("MatchWinsLeaderboard");
    SceneKit::PlaceTopLeft(board, 40.0f, 820.0f, 1000.0f, 1040.0f);
    for (const Column& column : kColumns) {
        SceneKit::AddLabel(board, std::string("Header") + column.Name, column.Header, column.X, 0.0f, column.Width, 50.0f,
                 30.0f).Bold = true;
    }
    GameObject& scrollObject = board.CreateChild("Scroll");
    // Fills the board below the header line: the line is 50 high, a gap of 10 follows, and 60 +
    // 980 = 1040 is the board's height.
    SceneKit::PlaceTopLeft(scrollObject, 0.0f, 60.0f, 1000.0f, 980.0f);
    auto& scroll = scrollObject.AddComponent<engine::ScrollView>();
    GameObject& content = scrollObject.CreateChild("Content");
    // The content starts with no height because it has no rows yet. Its width of 1000 matches the
    // sum of the columns.
    scroll.Content = &SceneKit::PlaceTopLeft(content, 0.0f, 0.0f, 1000.0f, 0.0f);

    auto& leaderboard = board.AddComponent<BotLeaderboardView>();
    leaderboard.LeaderboardScrollRect = &scroll;
    // The leaderboard gets the function and not a finished row, so it can make as many rows as
    // there are bots.
    leaderboard.LineItemTemplate = &GameTableScene::BuildLeaderboardRow;
    view.MatchWinsLeaderboard = &leaderboard;
    return view;
}

// Builds one row and returns its view with the five texts set. The row's rectangle keeps its
// defaults here, so placing and sizing it is left to the caller.
BotLeaderboardItemView& GameTableScene::BuildLeaderboardRow(GameObject& parent) {
    // The row's own label is its rank, at the row's left edge; the other columns are children.
    // (Every component of the bot scene costs a little in each of the many frames of a run.)
    GameObject& row = parent.CreateChild("BotLeaderboardItem");
    row.AddComponent<RectTransform>();
    auto& rank = row.AddComponent<Text>();
    rank.FontSize = 30.0f;
    rank.Align = Text::Alignment::MiddleLeft;
    rank.RaycastTarget = false;
    auto& item = row.AddComponent<BotLeaderboardItemView>();
    // Slot 0 is the label on the row itself and the rest start as null. The loop therefore begins
    // at 1 and fills the others from the column of the same index.
    Text* texts[5] = {&rank};
    for (size_t i = 1; i < 5; ++i) {
        const Column& column = kColumns[i];
        texts[i] = &SceneKit::AddLabel(row, std::string(column.Name) + "Txt", "", column.X, 0.0f, column.Width,
                             BotLeaderboardView::RowHeight, 30.0f);
    }
    // The indices follow kColumns. Reordering the columns without changing these lines would still
    // compile, but would put values under the wrong headings.
    item.RankTxt = texts[0];
    item.NameTxt = texts[1];
    item.MatchWinsTxt = texts[2];
    item.TotalStakedTxt = texts[3];
    item.TotalGainTxt = texts[4];
    return item;
}

// ---------------------------------------------------------------------------------------------------------
// The playing table.

namespace {

using engine::Animator;
using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::Image;
using Palette = SceneKit::Palette;

// The slot of a player's card, 150 by 210, is 5 : 7, the same proportion as the house's 160 by
// 224.
constexpr float kCardW = 150.0f;
constexpr float kCardH = 210.0f;
// The hands start 350 apart, at x 20, 370 and 720, so this width leaves a gap of 10 between them.
constexpr float kHandW = 340.0f;
// Also marks the lower end of the band that starts at kBandTop: 1010 - 740 = 270. The ante panel
// and the sleeve are 262 high, so 8 units stay free above the hands.
constexpr float kHandTop = 1010.0f;
constexpr float kBandTop = 740.0f; // the band between the board and the hands: ante panel, sleeve

// A rectangle centred in its parent, moved by (x, y) (y up), as the card animations place card slots.
RectTransform& PlaceCentred(GameObject& object, float width, float height, float x = 0.0f, float y = 0.0f) {
    auto& rect = object.AddComponent<RectTransform>();
    // With both anchors on the same point, SizeDelta is the full size of the rectangle and
    // AnchoredPosition its offset from the parent's centre, whatever size the parent has.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.Pivot = {0.5f, 0.5f};
    rect.SizeDelta = {width, height};
    rect.AnchoredPosition = {x, y};
    return rect;
}

Animator& AddAnimator(GameObject& object, std::shared_ptr<const engine::AnimatorController> controller) {
    return object.AddComponent<Animator>(std::move(controller));
}

// A keyboard key for a button (the key clicks it whenever a tap could).
void AddShortcut(Button& button, const char* key) { button.Object().AddComponent<engine::KeyShortcut>(key); }

// A hand button (play, check/fold, deal, continue): shown and hidden by its animation controller.
AnimState_HandButton& AddAnimatedButton(GameObject& object) {
    SceneKit::AddCanvasGroup(object, true);
    AddAnimator(object, TableAnimations::Button());
    return object.AddComponent<AnimState_HandButton>();
}

Text& AddValueLabel(GameObject& parent, std::string name, std::string text, float x, float y, float w, float h,
                    float size, Color color, Text::Alignment align = Text::Alignment::MiddleCenter) {
    Text& label = SceneKit::AddLabel(parent, std::move(name), std::move(text), x, y, w, h, size, align);
    label.SetColor(color);
    return label;
}

// One bid row of a hand: a caption at the left, the amount at the right, on a dark strip.
GameObject& AddBidArea(GameObject& parent, std::string name, std::string caption, float y, Text*& value,
                       Text** captionOut = nullptr) {
    GameObject& area = SceneKit::AddBox(parent, std::move(name), 0.0f, y, 320.0f, 56.0f);
    area.AddComponent<Image>(engine::Sprite(SceneKit::PanelSprite)).SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    // The strip is only a background, so it must not catch taps meant for something else.
    area.GetComponent<Image>()->RaycastTarget = false;
    // The play row's caption is the hand view's PlayHeaderTxt ("Staked" or "Boosted").
    Text& cap = AddValueLabel(area, captionOut ? "PlayHeaderTxt" : "Caption", std::move(caption), 16.0f, 0.0f, 170.0f,
                              56.0f, 30.0f, Palette::TextDim, Text::Alignment::MiddleLeft);
    // `captionOut` does double duty: passing it both selects the special object name above and
    // hands the label back. The other rows leave it null and keep a fixed caption.
    if (captionOut) *captionOut = &cap;
    // Read back from the object because `name` has been moved from by now. "TripBidArea" becomes
    // "TripValueTxt". The name must contain "BidArea": otherwise find returns npos and replace
    // throws std::out_of_range.
    std::string valueName = area.Name();
    valueName.replace(valueName.find("BidArea"), 7, "ValueTxt");
    // `value` is a reference to the view's own pointer field, so this assignment connects the
    // view. The label ends at 170 + 134 = 304, which leaves the same margin of 16 at the right as
    // the caption has at the left.
    value = &AddValueLabel(area, valueName, "--", 170.0f, 0.0f, 134.0f, 56.0f, 34.0f, Palette::Gold,
                           Text::Alignment::MiddleRight);
    value->Bold = true;
    return area;
}

} // namespace

GameTableView& GameTableScene::BuildTable(GameObject& canvas, GameState& gameState, ActionBroadcastEvent& actions,
                                          const CardArtStore& art) {
    // The player sits on the canvas and not on the table because it also runs the results
    // timeline, which is made for the round results overlay, a sibling of the table. One that is
    // already there is reused, so the signals bound below come from a single player.
    engine::TimelinePlayer* director = canvas.GetComponent<engine::TimelinePlayer>();
    if (!director) director = &canvas.AddComponent<engine::TimelinePlayer>();

    GameObject& tableObject = SceneKit::AddLayer(canvas, "GameTable");
    tableObject.AddComponent<CanvasGroup>();
    auto& table = tableObject.AddComponent<GameTableView>();
    table.GameStateSync = &gameState;
    table.ActionSync = &actions;
    table.Director = director;
    // "GameTable" is the name given to the table object above, so the two have to be changed
    // together.
    table.DealCardsTimeline = TableAnimations::DealCards("GameTable");
    table.ResultsTimeline = TableAnimations::Results("RoundResultsOverlay");


    // The felt, with a darker rail round the board.
    SceneKit::AddImage(tableObject, "Felt", "ui/felt", 0.0f, 0.0f, SceneKit::CanvasWidth, SceneKit::CanvasHeight,
                       Palette::Felt).RaycastTarget = false;
    // Reaches from y 190 to 750 and so frames the mode picture, the house row (250 to 500) and the
    // board (500 to 740).
    SceneKit::AddPanel(tableObject, "Rail", 30.0f, 190.0f, 1020.0f, 560.0f, {0.0f, 0.0f, 0.0f, 0.22f});

    // The mode picture stands on the felt below the header.
    auto& modeImage = SceneKit::AddImage(tableObject, "GameImageSelector", "ui/logo", 400.0f, 196.0f, 280.0f, 64.0f);
    modeImage.PreserveAspect = true;
    modeImage.RaycastTarget = false;
    auto& selector = modeImage.Object().AddComponent<ImageSelector>();
    // Both modes use the same sprite and differ in their tint: gold for "Showdown", plain white
    // for "SideHustle".
    selector.Images = {{"Showdown", engine::Sprite("ui/logo"), Palette::Gold},
                       {"SideHustle", engine::Sprite("ui/logo"), Color::White()}};
    table.GameImageSelector = &selector;

    // The house.
    GameObject& house = SceneKit::AddBox(tableObject, "HouseHand", 0.0f, 250.0f, SceneKit::CanvasWidth, 250.0f);
    AddValueLabel(house, "HouseLabel", "House", 60.0f, 0.0f, 240.0f, 50.0f, 34.0f, Palette::TextDim,
                  Text::Alignment::MiddleLeft);
    // The cards start at x 370 and 550 and end at 710, clear of the round clock, which starts at
    // 800.
    for (int i = 0; i < 2; ++i) {
        GameObject& slot = SceneKit::AddBox(house, "HouseCard" + std::to_string(i), 370.0f + 180.0f * i, 10.0f, 160.0f, 224.0f);
        // The card fills its slot, so its size and place are changed through the slot. The last
        // argument makes it a card that cannot be clicked.
        table.HouseHand.push_back(&CardPrefabs::BuildCard(slot, "Card", art, false));
    }

    // The round clock of a Showdown round, beside the house.
    GameObject& timerArea = SceneKit::AddBox(tableObject, "TimerArea", 800.0f, 290.0f, 220.0f, 170.0f);
    SceneKit::AddPanel(timerArea, "Back", 0.0f, 0.0f, 220.0f, 170.0f, {0.0f, 0.0f, 0.0f, 0.4f});
    AddValueLabel(timerArea, "Caption", "Round time", 0.0f, 10.0f, 220.0f, 40.0f, 28.0f, Palette::TextDim);
    Text& timeTxt = AddValueLabel(timerArea, "TimeTxt", "0", 0.0f, 50.0f, 220.0f, 110.0f, 80.0f, Palette::Text);
    timeTxt.Bold = true;
    table.TimeTxt = &timeTxt;
    table.TimerArea = &timerArea;
    // The count-down and the tweener below share this one label, so the table must not have both
    // running at once, or each would overwrite the other's number.
    auto& countDown = timerArea.AddComponent<TimerCountDown>();
    countDown.timer = &timeTxt;
    countDown.TimeOutputFormat = TimerCountDown::TimeFormat::SecondsOnly;
    countDown.expiredMsg = "0";
    table.CountDown = &countDown;
    auto& tweenUp = timeTxt.Object().AddComponent<NumberTweener>();
    tweenUp.TextToTween = &timeTxt;
    tweenUp.InitialValue = 0;
    table.TimerInitialTweenUp = &tweenUp;

    // The board.
    GameObject& board = SceneKit::AddBox(tableObject, "CommunityCards", 0.0f, 500.0f, SceneKit::CanvasWidth, 240.0f);
    // The slots start at 86, 272, 458, 644 and 830 with gaps of 22. The list fills from left to
    // right, so the index of a card is its place on the board.
    for (int i = 0; i < 5; ++i) {
        GameObject& slot = SceneKit::AddBox(board, "CommunityCard" + std::to_string(i), 86.0f + 186.0f * i, 0.0f, 164.0f, 230.0f);
        table.CommunityCards.push_back(&CardPrefabs::BuildCard(slot, "Card", art, false));
    }

    // The player hands.
    for (int h = 0; h < 3; ++h) {
        // Within a hand, measured from its top, the cards take 50 to 350, the name 348 to 386, the
        // stakes 390 to 580 and the buttons 600 to 710. On the canvas the buttons end at 1720,
        // just above the line of key hints at 1736.
        GameObject& handObject =
            SceneKit::AddBox(tableObject, "PlayerHand" + std::to_string(h), 20.0f + 350.0f * h, kHandTop, kHandW, 760.0f);
        auto& hand = handObject.AddComponent<PlayerHandView>();
        hand.GameStateSync = &gameState;
        hand.ActionSync = &actions;
        // The hand's name sits under its cards, where a raised hand never covers it.
        AddValueLabel(handObject, "HandLabel", "Hand " + std::to_string(h + 1), 0.0f, 348.0f, kHandW, 38.0f, 28.0f,
                      Palette::TextDim);

        // Only the cards hang below this layer, so its animator can raise them while the name, the
        // stakes and the buttons stay where they are.
        GameObject& position = SceneKit::AddLayer(handObject, "HandPosition");
        AddAnimator(position, TableAnimations::HandPosition());
        hand.HandPositionCtrl = &position.AddComponent<AnimState_HandPosition>();
        GameObject& cards = SceneKit::AddBox(position, "Cards", 0.0f, 50.0f, kHandW, 300.0f);
        for (int c = 0; c < 2; ++c) {
            GameObject& slotObject = cards.CreateChild(c == 0 ? "CardSlot_LC" : "CardSlot_RC");
            // Both slots start in the middle of the same box, one over the other. The controller
            // chosen by side on the next line is what gives the left and the right card their
            // different movements.
            PlaceCentred(slotObject, kCardW, kCardH);
            auto& anim = AddAnimator(slotObject, TableAnimations::HandCard(c == 0));
            auto& slot = slotObject.AddComponent<CardSlotView>();
            CardView& card = CardPrefabs::BuildCard(slotObject, "Card", art, false);
            // Pushed in the order left, right, the same order in which the two animator fields are
            // assigned next.
            hand.Cards.push_back(&card);
            (c == 0 ? hand.AnimLeftCard : hand.AnimRightCard) = &anim;
            if (c == 0) hand.CardSlot_LC = &slot;
            // A new round's cards show when they leave the shoe, but not while the stakes are set.
            anim.Events.Bind("ShowCard", &slot, [&slot, &gameState] {
                // The state is read when the event fires and not when the scene is built, so the
                // same animation shows the cards in other states and leaves them hidden in Ante.
                if (gameState.CurrentHandState != GameState::HandState::Ante) slot.ShowCard();
            });
            anim.Events.Bind("ShowFace", &slot, [&slot] { slot.ShowFace(); });
            anim.Events.Bind("HighlightCard", &slot, [&slot] { slot.HighlightCard(); });
            anim.Events.Bind("UnhighlightCard", &slot, [&slot] { slot.UnhighlightCard(); });
            // Only the left slot passes this event on, so a hand reports it once and not once per
            // card. The right slot binds an empty handler, which gives the event a receiver that
            // does nothing.
            if (c == 0) anim.Events.Bind("AnimCB_PileToStaggerComplete", &slot, [&slot] { slot.AnimCB_PileToStaggerComplete(); });
            else anim.Events.Bind("AnimCB_PileToStaggerComplete", &slot, [] {});
        }

        // The three rows are 56 high and start at 0, 64 and 128, so the last one ends at 184
        // inside the 190 of this box.
        GameObject& stakes = SceneKit::AddBox(handObject, "Stakes", 10.0f, 390.0f, 320.0f, 190.0f);
        hand.TripBidArea = &AddBidArea(stakes, "TripBidArea", "Trips", 0.0f, hand.TripValueTxt);
        hand.AnteBidArea = &AddBidArea(stakes, "AnteBidArea", "Ante", 64.0f, hand.AnteValueTxt);
        // The only row that passes a fifth field: the view needs the caption as well as the
        // amount, because this caption changes during play.
        hand.PlayBidArea = &AddBidArea(stakes, "PlayBidArea", "Staked", 128.0f, hand.PlayValueTxt, &hand.PlayHeaderTxt);
        hand.PlayHeaderTxt->Object().SetActive(true);

        // The two buttons with the gap of 8 between them fill the hand exactly: 166 + 8 + 166 =
        // 340.
        Button& play = SceneKit::AddButton(handObject, "PlayBtn", "Play 4x", 0.0f, 600.0f, 166.0f, 110.0f,
                                           Palette::ButtonGreen, 38.0f);
        hand.PlayBtn = &play;
        hand.PlayBtnTxt = SceneKit::Caption(play);
        hand.PlayBtnCtrl = &AddAnimatedButton(play.Object());
        Button& check = SceneKit::AddButton(handObject, "CheckFoldBtn", "Check", 174.0f, 600.0f, 166.0f, 110.0f,
                                            Palette::ButtonRed, 38.0f);
        hand.CheckFoldBtn = &check;
        hand.CheckFoldBtnTxt = SceneKit::Caption(check);
        hand.CheckFoldBtnCtrl = &AddAnimatedButton(check.Object());
        // Only the hand whose turn it is shows its buttons, so one key serves all three hands.
        AddShortcut(play, "P");
        AddShortcut(check, "C");
        table.PlayerHandViews.push_back(&hand);
    }

    // The deal button: "Results" once the house hand is shown.
    Button& deal = SceneKit::AddButton(tableObject, "DealBtn", "Results", 340.0f, 1790.0f, 400.0f, 110.0f,
                                       Palette::ButtonGold, 48.0f);
    table.DealBtn = &deal;
    table.DealBtnTxt = SceneKit::Caption(deal);
    table.DealBtnCtrl = &AddAnimatedButton(deal.Object());
    AddShortcut(deal, "Return");
    // The keys are no secret: one quiet line under the hands says which do what.
    AddValueLabel(tableObject, "KeysHintTxt",
                  CrossSceneData::IsShowdown() ? "Keys: P play \u00b7 C check \u00b7 K skip a sleeve card"
                                               : "Keys: P play \u00b7 C check or fold \u00b7 Return results",
                  20.0f, 1736.0f, 1040.0f, 44.0f, 26.0f, Palette::TextDim)
        .RaycastTarget = false;

    // The ante overlay: the stake panel in the band above the hands, and one door over each hand's cards.
    GameObject& anteObject = SceneKit::AddBox(tableObject, "AnteOverlay", 0.0f, kBandTop, SceneKit::CanvasWidth,
                                              SceneKit::CanvasHeight - kBandTop);
    // The overlay begins at kBandTop, so the y values of its children count from the top of the
    // band and not from the top of the canvas.
    anteObject.AddComponent<CanvasGroup>();
    auto& ante = anteObject.AddComponent<AnteOverlayView>();
    ante.GameStateSync = &gameState;
    ante.ActionSync = &actions;
    // The doors cover a hand's cards and leave its name and stakes in view.
    GameObject& doors = SceneKit::AddBox(anteObject, "Doors", 0.0f, kHandTop - kBandTop + 44.0f, SceneKit::CanvasWidth, 300.0f);
    // On the canvas the doors reach from 740 + 270 + 44 = 1054 to 1354. The cards, 210 high and
    // centred in a box from 1060 to 1360, rest at 1105 to 1315, well inside, and the name starts
    // at 1358, just below the doors.
    for (int d = 0; d < 3; ++d) {
        // Uses the same x and width as hand `d` above; if one formula changes, the other has to
        // follow, or the doors no longer match the cards.
        GameObject& door = SceneKit::AddBox(doors, "Door" + std::to_string(d), 20.0f + 350.0f * d, 0.0f, kHandW, 300.0f);
        for (int side = 0; side < 2; ++side) {
            GameObject& leaf = door.CreateChild(side == 0 ? "Left" : "Right");
            auto& rect = leaf.AddComponent<RectTransform>();
            // The left leaf is anchored from 0 to 0.5 of the width and the right one from 0.5 to
            // 1, so with a SizeDelta of zero the two cover the door without a gap. Each has its
            // pivot on the outer edge, so a leaf that is scaled shrinks towards the side of the
            // door and not towards its own middle.
            rect.SetAnchors({side * 0.5f, 0.0f}, {0.5f + side * 0.5f, 1.0f});
            rect.Pivot = {side == 0 ? 0.0f : 1.0f, 0.5f};
            rect.SizeDelta = {0.0f, 0.0f};
            leaf.AddComponent<Image>(engine::Sprite(side == 0 ? "ui/door/left" : "ui/door/right"))
                .SetColor({0.45f, 0.12f, 0.10f, 1.0f});
        }
        // The animator sits on the door, above both leaves, so the overlay keeps one handle for
        // each hand and the index is that of the hand.
        ante.Doors[d] = &AddAnimator(door, TableAnimations::Door());
    }
    GameObject& antePanel = SceneKit::AddBox(anteObject, "AntePanel", 30.0f, 0.0f, 1020.0f, 262.0f);
    SceneKit::AddPanel(antePanel, "Back", 0.0f, 0.0f, 1020.0f, 262.0f, Palette::Panel);
    // Builds one stake row and fills three of the view's pointer fields through the reference
    // parameters. The object names are passed in full because they cannot be formed from the
    // caption: the row "Trips" has a text named "TripStakeTxt".
    auto stakeRow = [&](const char* caption, float y, const char* dec, const char* txt, const char* inc,
                        Button*& decOut, Text*& txtOut, Button*& incOut) {
        AddValueLabel(antePanel, std::string(caption) + "Label", caption, 20.0f, y, 150.0f, 80.0f, 34.0f,
                      Palette::TextDim, Text::Alignment::MiddleLeft);
        // Coloured, so that a step the purse cannot pay shows greyed.
        decOut = &SceneKit::AddButton(antePanel, dec, "-", 170.0f, y, 90.0f, 80.0f, Palette::ButtonBlue, 52.0f);
        txtOut = &AddValueLabel(antePanel, txt, "$0", 262.0f, y, 196.0f, 80.0f, 44.0f, Palette::Gold);
        txtOut->Bold = true;
        incOut = &SceneKit::AddButton(antePanel, inc, "+", 460.0f, y, 90.0f, 80.0f, Palette::ButtonBlue, 52.0f);
    };
    stakeRow("Trips", 16.0f, "DecTripBtn", "TripStakeTxt", "IncTripBtn", ante.DecTripBtn, ante.TripStakeTxt, ante.IncTripBtn);
    stakeRow("Ante", 108.0f, "DecAnteBtn", "AnteStakeTxt", "IncAnteBtn", ante.DecAnteBtn, ante.AnteStakeTxt, ante.IncAnteBtn);
    // This array, the image fields and the key list below run in parallel. Index 2, for example,
    // is the chip worth 20: object "Chip20Img", sprite "chip/20", field Chip20Img and key "3". A
    // new chip needs an entry in each of them and a higher loop limit.
    const int chipValues[4] = {1, 5, 20, 100};
    Image** chipImages[4] = {&ante.Chip1Img, &ante.Chip5Img, &ante.Chip20Img, &ante.Chip100Img};
    for (int c = 0; c < 4; ++c) {
        const int value = chipValues[c];
        // The chips start at 600, 704, 808 and 912. The last ends at 1000, in line with the right
        // edge of the "Set All" button below.
        GameObject& chip = SceneKit::AddBox(antePanel, "Chip" + std::to_string(value) + "Img", 600.0f + 104.0f * c, 12.0f, 88.0f, 88.0f);
        *chipImages[c] = &chip.AddComponent<Image>(engine::Sprite("chip/" + std::to_string(value)));
        // The value is printed on the chip art; the caption is there for scripts that click by label.
        SceneKit::AddFillLabel(chip, "Text", std::to_string(value), 30.0f).SetColor({0.0f, 0.0f, 0.0f, 0.0f});
        auto& chipButton = chip.AddComponent<Button>();
        // `value` is captured by copy because it is a local of this pass of the loop and is gone
        // when the chip is clicked. The click is bound here because the view is given only the
        // chip's image, whereas it gets pointers to the other ante buttons.
        chipButton.onClick.Bind(&ante, [&ante, value] { ante.OnClick_Chip(value); });
        static const char* const kChipKeys[4] = {"1", "2", "3", "4"};
        AddShortcut(chipButton, kChipKeys[c]);
    }
    ante.SetBtn = &SceneKit::AddButton(antePanel, "SetBtn", "Set", 600.0f, 112.0f, 170.0f, 84.0f, Palette::ButtonGreen, 40.0f);
    ante.SetAllHandsBtn = &SceneKit::AddButton(antePanel, "SetAllHandsBtn", "Set All", 786.0f, 112.0f, 214.0f, 84.0f,
                                               Palette::ButtonBlue, 40.0f);
    // These lines dereference fields that the two stakeRow calls and the AddButton calls have set,
    // so they have to come after them. Up and Down step the ante alone; the trips stake has no key
    // of its own.
    AddShortcut(*ante.IncAnteBtn, "Up");
    AddShortcut(*ante.DecAnteBtn, "Down");
    AddShortcut(*ante.SetBtn, "S");
    AddShortcut(*ante.SetAllHandsBtn, "A");
    ante.HintTxt = &AddValueLabel(antePanel, "HintTxt", "Pick a chip, set the open hand's bets  (keys 1-4, Up/Down, S, A)", 20.0f,
                  208.0f, 980.0f, 46.0f, 28.0f, Palette::TextDim);
    table.AnteOverlay = &ante;

    // The sleeve: the arm with the cheat cards, in the same band.
    GameObject& sleeveObject = SceneKit::AddBox(tableObject, "SleeveCardOverlay", 0.0f, kBandTop, SceneKit::CanvasWidth, 262.0f);
    sleeveObject.AddComponent<CanvasGroup>();
    // The sleeve has a player of its own, so that revealing or hiding it does not disturb a
    // timeline running on the canvas's player.
    auto& sleeveDirector = sleeveObject.AddComponent<engine::TimelinePlayer>();
    auto& sleeve = sleeveObject.AddComponent<SleveCardView>();
    sleeve.GameStateSync = &gameState;
    sleeve.ActionSync = &actions;
    sleeve.Director = &sleeveDirector;
    sleeve.RevealSleeve = TableAnimations::RevealSleeve();
    sleeve.HideSleeve = TableAnimations::HideSleeve();
    // The background, texts, cards and skip button all hang below this one layer, so the arm can
    // be moved as a whole.
    GameObject& arm = SceneKit::AddLayer(sleeveObject, "Arm");
    SceneKit::AddPanel(arm, "Back", 20.0f, 0.0f, 1040.0f, 262.0f, {0.10f, 0.07f, 0.16f, 0.95f});
    AddValueLabel(arm, "TitleTxt", "Up your sleeve", 40.0f, 4.0f, 500.0f, 40.0f, 28.0f, Palette::Gold,
                  Text::Alignment::MiddleLeft);
    // What to do with it: nothing on the arm says that a card is tapped, nor which hand card it replaces.
    AddValueLabel(arm, "HintTxt", "Tap a card to swap it for the lit one", 300.0f, 4.0f, 730.0f, 40.0f, 26.0f,
                  Palette::TextDim, Text::Alignment::MiddleRight)
        .RaycastTarget = false;
    // The cards start 146 apart from x 40 and end at 760, which leaves room for the skip button at
    // 790.
    for (int i = 0; i < 5; ++i) {
        GameObject& slot = SceneKit::AddBox(arm, "SleeveCard" + std::to_string(i), 40.0f + 146.0f * i, 46.0f, 136.0f, 190.0f);
        // The only cards of the table that are built clickable, since tapping one is how the
        // player picks it.
        sleeve.SleeveCards.push_back(&CardPrefabs::BuildCard(slot, "Card", art, true));
    }
    sleeve.SkipBtn = &SceneKit::AddButton(arm, "SkipBtn", "Skip", 790.0f, 90.0f, 240.0f, 110.0f, Palette::ButtonGrey, 44.0f);
    AddShortcut(*sleeve.SkipBtn, "K");
    table.SleeveCardOverlay = &sleeve;

    // The table hears the state machine through its listener; the director's markers call its entry points.
    auto& listener = tableObject.AddComponent<GameStateListener>();
    // Names the source of the notifications; the observer bound next is where they go.
    listener.Event = &gameState;
    listener.GameStateObserver.Bind(&table, [&table](GameState::HandState state) { table.OnGameStateChanged(state); });
    // The strings are the names of markers in the timelines, so a marker and its binding have to
    // be renamed together. The player belongs to the canvas, and passing the table as the target
    // states whom each binding serves.
    director->Signals.Bind("OnDealCardsAnim_Complete", &table, [&table] { table.OnDealCardsAnim_Complete(); });
    director->Signals.Bind("Results_DealerHand_Begin", &table, [&table] { table.Results_DealerHand_Begin(); });
    director->Signals.Bind("Results_DealerHand_End", &table, [&table] { table.Results_DealerHand_End(); });
    director->Signals.Bind("Results_PH1_Begin", &table, [&table] { table.Results_PH1_Begin(); });
    director->Signals.Bind("Results_PH1_End", &table, [&table] { table.Results_PH1_End(); });
    director->Signals.Bind("Results_PH2_Begin", &table, [&table] { table.Results_PH2_Begin(); });
    director->Signals.Bind("Results_PH2_End", &table, [&table] { table.Results_PH2_End(); });
    director->Signals.Bind("Results_PH3_Begin", &table, [&table] { table.Results_PH3_Begin(); });
    director->Signals.Bind("Results_PH3_End", &table, [&table] { table.Results_PH3_End(); });
    // The end of the results timeline reaches the table first. The overlay hears of it through
    // OnResultsTimelineEnd, which Build binds once the overlay exists.
    director->Signals.Bind("OnTimelineComplete", &table, [&table] { table.OnResultsTimelineComplete(); });
    return table;
}

DialogTemplate GameTableScene::ReloadDialogTemplate() {
    // The generic dialog, with the chip art above the title: reloading is about the bankroll.
    return [](GameObject& container) -> DialogBaseView& {
        // Starts from the finished generic dialog, so its texts, buttons and layout stay the same
        // in both and a change there shows up here too.
        GenericDialogView& dialog = DialogPrefabs::BuildGenericDialog(container);
        GameObject* panel = dialog.Object().FindChild("Panel");
        // If no "Panel" is found, the chip is put on the dialog itself, so a renamed panel costs
        // the right position but does not dereference null.
        GameObject& chip = (panel ? *panel : dialog.Object()).CreateChild("ReloadChip");
        // Takes the left end of the title's label, which also starts at (40, 36) and is 100 high.
        // The title is centred in its 820 units, so the chip stands beside a short title.
        SceneKit::PlaceTopLeft(chip, 40.0f, 36.0f, 100.0f, 100.0f);
        chip.AddComponent<Image>(engine::Sprite("chip/100")).RaycastTarget = false;
        return dialog;
    };
}

// The widgets made here are divided between two views: HeaderView gets the purse caption, the
// score container and the timer text, while the table gets the purse, booster and score areas.
// That is why the table is passed in already built.
HeaderView& GameTableScene::BuildHeader(GameObject& canvas, GameState& gameState, GameTableView& table) {
    GameObject& headerObject = SceneKit::AddBox(canvas, "Header", 0.0f, 0.0f, SceneKit::CanvasWidth, 180.0f);
    headerObject.AddComponent<CanvasGroup>();
    auto& strip = headerObject.AddComponent<Image>(engine::Sprite(SceneKit::PanelSprite));
    strip.SetColor(Palette::FeltDark);
    auto& header = headerObject.AddComponent<HeaderView>();
    header.GameStateSync = &gameState;

    header.PurseHeaderTxt = &AddValueLabel(headerObject, "PurseHeaderTxt", "Purse", 40.0f, 16.0f, 320.0f, 44.0f, 30.0f,
                                           Palette::TextDim, Text::Alignment::MiddleLeft);
    // Builds a prefix and a number and returns the tweener that drives the number. Both calls
    // below put their area at the same spot, so the two would overlap if they were shown together;
    // the table is given both areas.
    auto amount = [&](const char* areaName, const char* textName, const char* prefix) -> NumberTweener& {
        GameObject& area = SceneKit::AddBox(headerObject, areaName, 40.0f, 62.0f, 340.0f, 96.0f);
        // The prefix is a label of its own, so the tweener's text holds nothing but the number.
        AddValueLabel(area, "Prefix", prefix, 0.0f, 0.0f, 40.0f, 96.0f, 56.0f, Palette::Gold, Text::Alignment::MiddleLeft);
        Text& value = AddValueLabel(area, textName, "0", 40.0f, 0.0f, 300.0f, 96.0f, 64.0f, Palette::Gold,
                                    Text::Alignment::MiddleLeft);
        value.Bold = true;
        auto& tweener = value.Object().AddComponent<NumberTweener>();
        tweener.TextToTween = &value;
        return tweener;
    };
    NumberTweener& purse = amount("PurseArea", "PurseTxt", "$");
    NumberTweener& boosters = amount("BoosterArea", "BoostersRemainingTxt", "x");
    // `amount` returns just the tweener, so the areas are looked up by name. The strings must be
    // the ones passed to it above.
    table.PurseArea = SceneKit::Find(headerObject, "PurseArea");
    table.BoosterArea = SceneKit::Find(headerObject, "BoosterArea");
    table.BoostersRemainingTxt = boosters.TextToTween;

    GameObject& score = SceneKit::AddBox(headerObject, "ScoreContainer", 700.0f, 12.0f, 340.0f, 80.0f);
    header.ScoreContainer = &score;
    // There are two nested objects for the score: the header holds the outer one and the table the
    // inner one, so either view can hide it without touching the other's object.
    GameObject& scoreArea = SceneKit::AddLayer(score, "ScoreArea");
    AddValueLabel(scoreArea, "Caption", "Score", 0.0f, 0.0f, 140.0f, 80.0f, 30.0f, Palette::TextDim,
                  Text::Alignment::MiddleLeft);
    Text& scoreTxt = AddValueLabel(scoreArea, "ScoreTxt", "0", 140.0f, 0.0f, 200.0f, 80.0f, 52.0f, Palette::Text,
                                   Text::Alignment::MiddleRight);
    scoreTxt.Bold = true;
    auto& scoreTweener = scoreTxt.Object().AddComponent<NumberTweener>();
    scoreTweener.TextToTween = &scoreTxt;
    table.ScoreArea = &scoreArea;
    table.ScoreTxt = &scoreTxt;
    header.TimerAmountTxt = &AddValueLabel(headerObject, "TimerAmountTxt", "", 700.0f, 96.0f, 340.0f, 70.0f, 48.0f,
                                           Palette::Text, Text::Alignment::MiddleRight);

    // The amounts follow the state machine's notifications, counted by their tweeners.
    auto& amounts = headerObject.AddComponent<GameStateListener>();
    amounts.Event = &gameState;
    amounts.GameStateObserver.Bind(&header, [&header](GameState::HandState state) { header.OnGameStateChange(state); });
    // The amounts go straight to their tweeners and bypass HeaderView, which hears only the
    // changes of the hand state. The tweeners sit below the same header object as this listener.
    amounts.PurseChangeObserver.Bind(&purse, [&purse](int32_t v) { purse.OnValueChange(v); });
    amounts.BoosterChangeObserver.Bind(&boosters, [&boosters](int32_t v) { boosters.OnValueChange(v); });
    amounts.ScoreChangeObserver.Bind(&scoreTweener, [&scoreTweener](int32_t v) { scoreTweener.OnValueChange(v); });
    return header;
}

} // namespace holdem

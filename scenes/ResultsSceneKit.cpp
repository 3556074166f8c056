/*
 * Builds the three results screens, for a hand, a round and a match, as object trees on a canvas,
 * and stores pointers to their labels, cards and buttons in the matching view. Each builder starts
 * from a hidden full-canvas layer, gives the view the game state and action channel, binds it to
 * state changes and then lays out fixed boxes with the helpers above it. The round screen is also
 * animated: its timeline finds the lines by object path and ends with a signal back to the view.
 * Object names are therefore part of the contract between the builder and the timeline.
 */
#include "scenes/ResultsSceneKit.h"

#include <string>
#include <vector>

#include "engine/anim/Timeline.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameState.h"
#include "flow/GameStateListener.h"
#include "scenes/CardPrefabs.h"
#include "scenes/DialogPrefabs.h"
#include "scenes/SceneKit.h"
#include "screens/results/HandResultsView.h"
#include "screens/results/HandScoreBlockView.h"
#include "screens/results/HandStakeWinLineView.h"
#include "screens/results/MatchHandScoreView.h"
#include "screens/results/MatchResultsView.h"
#include "screens/results/MatchRoundView.h"
#include "screens/results/ResultsAnimationView.h"
#include "screens/results/RoundResultsOverlayView.h"
#include "table/CardArtStore.h"

namespace holdem {

using engine::GameObject;
using engine::Text;
using Align = Text::Alignment;
using Palette = SceneKit::Palette;

namespace {

// The layouts below are spaced for exactly these counts; a fourth hand or round would run into the
// elements placed after them.
constexpr int kHands = 3;
constexpr int kRounds = 3;

// A full-canvas overlay object with its group, starting hidden, and a shade that takes the taps beneath it.
GameObject& AddResultsLayer(GameObject& canvas, const char* name, engine::Color shade) {
    // The group is hidden right away, so the layer does not show between being built and its view
    // first showing it. The image is what takes the taps, even with a clear colour.
    GameObject& layer = SceneKit::AddLayer(canvas, name);
    auto& group = layer.AddComponent<engine::CanvasGroup>();
    group.Show(false);
    layer.AddComponent<engine::Image>().SetColor(shade);
    return layer;
}

// Works for any view with an OnGameStateChanged(HandState). The lambda holds the view by
// reference, so the view has to live as long as the binding; the callers here put view and
// listener on the same object. The view's address is passed to Bind along with the callback.
template <class View>
void ListenToStates(GameObject& object, View& view, GameState& gameState) {
    auto& listener = object.AddComponent<GameStateListener>();
    listener.Event = &gameState;
    listener.GameStateObserver.Bind(&view, [&view](GameState::HandState state) { view.OnGameStateChanged(state); });
}

// The defaults give a dim, regular caption; values and titles pass their own colour and bold. The
// returned reference is to the label inside the tree, which is why callers can store its address
// in a view.
Text& Caption(GameObject& parent, std::string name, std::string text, float x, float y, float w, float h,
              float size, Align align, engine::Color color = Palette::TextDim, bool bold = false) {
    Text& label = SceneKit::AddLabel(parent, std::move(name), std::move(text), x, y, w, h, size, align);
    label.SetColor(color);
    label.Bold = bold;
    return label;
}

// --- hand results ---------------------------------------------------------------------------------------------

constexpr float kCardW = 84.0f;
// Five cards take 5 * (84 + 6) = 450, the same width as the rank text beneath them.
constexpr float kCardGap = 6.0f;

// One bet's row, in four columns: caption 0 to 90, stake 90 to 235, push word 244 to 370, win 370
// to 520. The row starts at 480 in the block, so the stakes end at 715 and the wins at 1000, where
// the right-aligned "Stake" and "Win" headers end too. Moving a column means moving its header.
HandStakeWinLineView& AddBetLine(GameObject& block, const char* name, const char* caption, float y) {
    // The win column is as wide as the stake column: a play of thousands wins tens of thousands, which
    // must show at the same size as the rest, not squeezed.
    GameObject& line = SceneKit::AddBox(block, name, 480.0f, y, 520.0f, 48.0f);
    auto& view = line.AddComponent<HandStakeWinLineView>();
    // A gap between the stake and the push word: "DQ Push" must not read as part of the amount.
    Caption(line, "Label", caption, 0.0f, 0.0f, 90.0f, 48.0f, 34.0f, Align::MiddleLeft);
    view.StakeTxt = &Caption(line, "StakeTxt", "--", 90.0f, 0.0f, 145.0f, 48.0f, 36.0f, Align::MiddleRight,
                             Palette::Text);
    view.PushTxt = &Caption(line, "PushTxt", "", 244.0f, 0.0f, 126.0f, 48.0f, 26.0f, Align::MiddleCenter,
                            Palette::Gold, true);
    view.WinTxt = &Caption(line, "WinTxt", "--", 370.0f, 0.0f, 150.0f, 48.0f, 36.0f, Align::MiddleRight,
                           Palette::Positive, true);
    // Lets the view switch the win text between the two colours set below; the label starts in the
    // winning one.
    view.TintWins = true;
    view.WinColor = Palette::Positive;
    view.NoWinColor = Palette::TextDim;
    return view;
}

// The block for the house and for each player hand. Without lines the four bet pointers are not
// set here, so code that handles the house block must not expect them.
HandScoreBlockView& AddScoreBlock(GameObject& parent, std::string name, std::string title, float y, float height,
                                  const CardArtStore& art, bool withLines) {
    GameObject& block = SceneKit::AddBox(parent, std::move(name), 30.0f, y, 1020.0f, height);
    block.AddComponent<engine::Image>(engine::Sprite(SceneKit::PanelSprite)).SetColor(Palette::PanelLight);
    // The panel is decoration, so it lets pointer hits pass to the layer behind it.
    block.GetComponent<engine::Image>()->RaycastTarget = false;
    auto& view = block.AddComponent<HandScoreBlockView>();
    Caption(block, "Title", std::move(title), 20.0f, 8.0f, 300.0f, 44.0f, 34.0f, Align::MiddleLeft, Palette::Gold,
            true);
    // The row ends at 56 + 120 = 176 and the rank text spans 184 to 232, which fits even the house
    // block of 240.
    GameObject& cards = SceneKit::AddBox(block, "Cards", 20.0f, 56.0f, 5.0f * (kCardW + kCardGap), 120.0f);
    for (int i = 0; i < 5; ++i)
        view.Cards.push_back(&CardPrefabs::BuildCardAt(cards, "Card" + std::to_string(i), art,
                                                       static_cast<float>(i) * (kCardW + kCardGap), 0.0f, kCardW));
    view.HandRankTxt = &Caption(block, "HandRankTxt", "", 20.0f, 184.0f, 450.0f, 48.0f, 38.0f, Align::MiddleLeft,
                                Palette::Text, true);
    // Rows are 48 tall and 52 apart, so the last one ends at 212 + 48 = 260, inside the 276 of a
    // player's block.
    if (withLines) {
        Caption(block, "StakeHeader", "Stake", 565.0f, 8.0f, 150.0f, 44.0f, 28.0f, Align::MiddleRight);
        Caption(block, "WinHeader", "Win", 900.0f, 8.0f, 100.0f, 44.0f, 28.0f, Align::MiddleRight);
        view.Trip = &AddBetLine(block, "Trip", "Trips", 56.0f);
        view.Blind = &AddBetLine(block, "Blind", "Blind", 108.0f);
        view.Ante = &AddBetLine(block, "Ante", "Ante", 160.0f);
        view.Play = &AddBetLine(block, "Play", "Play", 212.0f);
    }
    return view;
}

// --- round results --------------------------------------------------------------------------------------------

// `label`, when given, is a fixed caption before the title ("Hand 1" before the hand's rank).
ResultsAnimationView& AddResultsLine(GameObject& panel, std::string name, std::string title, float y,
                                     engine::Color scoreColor, std::string label = "") {
    GameObject& line = SceneKit::AddBox(panel, std::move(name), 40.0f, y, 820.0f, 110.0f);
    // The results timeline settles each line from a little larger: about its middle, so that it grows
    // evenly both ways instead of out past the plaque's right edge.
    auto* rect = line.GetComponent<engine::RectTransform>();
    // The box was placed by its top left corner. Moving the pivot to the middle without moving the
    // position would shift the line by half its size, so both change together: for y = 110 the
    // anchor becomes (450, -165), half of 820 by 110 further in, with y counted upwards.
    rect->Pivot = {0.5f, 0.5f};
    rect->AnchoredPosition = {40.0f + 410.0f, -(y + 55.0f)};
    // Gives the line an alpha of its own, so the timeline can fade it without touching its
    // neighbours.
    line.AddComponent<engine::CanvasGroup>();
    auto& view = line.AddComponent<ResultsAnimationView>();
    // A label takes 170 from the title, not from the score: the title then runs from 170 to 540
    // instead of 0 to 540, and the scores still line up from 540 to 820.
    const float titleX = label.empty() ? 0.0f : 170.0f;
    if (!label.empty())
        Caption(line, "Label", std::move(label), 0.0f, 0.0f, 170.0f, 110.0f, 36.0f, Align::MiddleLeft, Palette::Gold,
                true);
    view.TitleText = &Caption(line, "TitleText", std::move(title), titleX, 0.0f, 540.0f - titleX, 110.0f, 50.0f,
                              Align::MiddleLeft, Palette::Text, true);
    view.ScoreText = &Caption(line, "ScoreText", "", 540.0f, 0.0f, 280.0f, 110.0f, 60.0f, Align::MiddleRight,
                              scoreColor, true);
    return view;
}

// --- match results --------------------------------------------------------------------------------------------

constexpr float kSmallCardW = 70.0f;

// Places `count` cards 76 apart and returns them in left-to-right order. The board's five take
// 380, from 140 to 520, which leaves room for the house label at 560.
std::vector<CardView*> AddCardRow(GameObject& parent, const char* name, const CardArtStore& art, int count, float x,
                                  float y) {
    GameObject& row = SceneKit::AddBox(parent, name, x, y, static_cast<float>(count) * (kSmallCardW + 6.0f), 100.0f);
    std::vector<CardView*> cards;
    for (int i = 0; i < count; ++i)
        cards.push_back(&CardPrefabs::BuildCardAt(row, "Card" + std::to_string(i), art,
                                                  static_cast<float>(i) * (kSmallCardW + 6.0f), 0.0f, kSmallCardW));
    return cards;
}

// `round` counts from zero: the object is named "Round0" while its title reads "Round 1". The
// block holds board and house cards on top and the three hands in a row beneath.
MatchRoundView& AddMatchRound(GameObject& parent, int round, float y, const CardArtStore& art) {
    GameObject& block = SceneKit::AddBox(parent, "Round" + std::to_string(round), 30.0f, y, 1020.0f, 400.0f);
    auto& panel = block.AddComponent<engine::Image>(engine::Sprite(SceneKit::PanelSprite));
    panel.SetColor(Palette::PanelLight);
    panel.RaycastTarget = false;
    auto& view = block.AddComponent<MatchRoundView>();
    Caption(block, "Title", "Round " + std::to_string(round + 1), 20.0f, 6.0f, 300.0f, 44.0f, 34.0f,
            Align::MiddleLeft, Palette::Gold, true);
    view.TimeBonusTxt = &Caption(block, "TimeBonusTxt", "", 520.0f, 6.0f, 480.0f, 44.0f, 30.0f, Align::MiddleRight,
                                 Palette::Gold, true);
    Caption(block, "BoardLabel", "Board", 20.0f, 56.0f, 120.0f, 100.0f, 30.0f, Align::MiddleLeft);
    view.CommunityCards = AddCardRow(block, "Board", art, 5, 140.0f, 56.0f);
    Caption(block, "HouseLabel", "House", 560.0f, 56.0f, 130.0f, 100.0f, 30.0f, Align::MiddleRight);
    view.DealerCards = AddCardRow(block, "House", art, 2, 720.0f, 56.0f);
    // Hands are 320 wide and 330 apart, at 20, 350 and 680, so the last ends at 1000 inside the
    // 1020 block.
    for (int h = 0; h < kHands; ++h) {
        GameObject& hand = SceneKit::AddBox(block, "Hand" + std::to_string(h), 20.0f + static_cast<float>(h) * 330.0f,
                                            170.0f, 320.0f, 220.0f);
        auto& handView = hand.AddComponent<MatchHandScoreView>();
        // Two cards at a step of 76 take 152, and (320 - 152) / 2 = 84 puts the pair in the middle
        // of the hand's box.
        for (int c = 0; c < 2; ++c)
            handView.PlayerCards.push_back(&CardPrefabs::BuildCardAt(hand, "Card" + std::to_string(c), art,
                                                                     84.0f + static_cast<float>(c) * 76.0f, 0.0f,
                                                                     kSmallCardW));
        handView.HandRankTxt = &Caption(hand, "HandRankTxt", "", 0.0f, 108.0f, 320.0f, 48.0f, 32.0f,
                                        Align::MiddleCenter, Palette::Text);
        handView.TotalHandScore = &Caption(hand, "TotalHandScore", "--", 0.0f, 156.0f, 320.0f, 56.0f, 44.0f,
                                           Align::MiddleCenter, Palette::Positive, true);
        // The score label starts in the positive colour; with tinting on, the view can choose
        // between the two colours below.
        handView.TintScores = true;
        handView.ScoreColor = Palette::Positive;
        handView.NoScoreColor = Palette::TextDim;
        view.PlayerHands.push_back(&handView);
    }
    return view;
}

} // namespace

HandResultsView& ResultsSceneKit::BuildHandResults(GameObject& canvas, GameState& gameState,
                                                   ActionBroadcastEvent& actions, DialogSpawnEvent& dialogs,
                                                   const CardArtStore& art) {
    // Opaque: the header stays up beneath it with the purse of before the round's return was paid, and a
    // see-through shade let that old amount ghost through beside the title.
    GameObject& layer = AddResultsLayer(canvas, "HandResultsView", {0.02f, 0.06f, 0.05f, 1.0f});
    // References passed in are kept as pointers, so the game state and both channels must outlive
    // the screen.
    auto& view = layer.AddComponent<HandResultsView>();
    view.GameStateSync = &gameState;
    view.ActionSync = &actions;
    view.DialogSync = &dialogs;
    view.ResetSideHustleDlgTemplate = DialogPrefabs::GenericDialogTemplate();
    ListenToStates(layer, view, gameState);

    Caption(layer, "Title", "Hand Results", 0.0f, 36.0f, SceneKit::CanvasWidth, 90.0f, 64.0f, Align::MiddleCenter,
            Palette::Gold, true);
    view.MenuBtn = &SceneKit::AddButton(layer, "MenuBtn", "Menu", 850.0f, 46.0f, 190.0f, 80.0f, Palette::ButtonGrey,
                                        34.0f);

    // The house has cards and a rank but no bets. It ends at 390; the player blocks follow at 410,
    // 700 and 990, and the last ends at 1266, just above the totals at 1290.
    view.DealerHandBlock = &AddScoreBlock(layer, "DealerHandBlock", "House", 150.0f, 240.0f, art, false);
    for (int i = 0; i < kHands; ++i)
        view.HandScoreBlocks.push_back(&AddScoreBlock(layer, "HandScoreBlock" + std::to_string(i),
                                                      "Hand " + std::to_string(i + 1),
                                                      410.0f + static_cast<float>(i) * 290.0f, 276.0f, art, true));

    GameObject& totals = SceneKit::AddBox(layer, "Totals", 30.0f, 1290.0f, 1020.0f, 210.0f);
    auto& totalsPanel = totals.AddComponent<engine::Image>(engine::Sprite(SceneKit::PanelSprite));
    totalsPanel.SetColor(Palette::Panel);
    totalsPanel.RaycastTarget = false;
    const char* captions[] = {"Risk", "Return", "Net Gain"};
    // Addresses of the view's own pointers, so the loop can fill all three members. The three
    // arrays run in parallel and must keep the same order; index 2, the net gain, gets the larger
    // font and the positive colour.
    Text** values[] = {&view.RiskTxt, &view.ReturnTxt, &view.NetGainTxt};
    const char* names[] = {"RiskTxt", "ReturnTxt", "NetGainTxt"};
    for (int i = 0; i < 3; ++i) {
        const float x = 20.0f + static_cast<float>(i) * 330.0f;
        Caption(totals, std::string(names[i]) + "Label", captions[i], x, 20.0f, 320.0f, 50.0f, 34.0f,
                Align::MiddleCenter);
        *values[i] = &Caption(totals, names[i], "0", x, 76.0f, 320.0f, 110.0f, i == 2 ? 80.0f : 64.0f,
                              Align::MiddleCenter, i == 2 ? Palette::Positive : Palette::Text, true);
    }
    view.PositiveTextColor = Palette::Positive;
    view.NegativeTextColor = Palette::Negative;

    // Continue spans the full 1020. The three buttons below it are 330 wide with gaps of 15, at 0,
    // 345 and 690, so their outer edges line up with it.
    GameObject& buttons = SceneKit::AddBox(layer, "Buttons", 30.0f, 1560.0f, 1020.0f, 300.0f);
    view.ContinueBtn = &SceneKit::AddButton(buttons, "ContinueBtn", "Continue", 0.0f, 0.0f, 1020.0f, 150.0f,
                                            Palette::ButtonGreen, 64.0f);
    view.BackToMainBtn = &SceneKit::AddButton(buttons, "BackToMainBtn", "Main Menu", 0.0f, 180.0f, 330.0f, 110.0f,
                                              Palette::ButtonBlue, 42.0f);
    view.ResetBtn = &SceneKit::AddButton(buttons, "ResetBtn", "Reset", 345.0f, 180.0f, 330.0f, 110.0f,
                                         Palette::ButtonGold, 42.0f);
    view.ExitAppBtn = &SceneKit::AddButton(buttons, "ExitAppBtn", "Exit", 690.0f, 180.0f, 330.0f, 110.0f,
                                           Palette::ButtonRed, 42.0f);
    return view;
}

RoundResultsOverlayView& ResultsSceneKit::BuildRoundResults(GameObject& canvas, GameState& gameState,
                                                            ActionBroadcastEvent& actions, bool playOwnTimeline) {
    // No shade: the table stays in view (and in reach) beneath the round's results.
    GameObject& layer = AddResultsLayer(canvas, "RoundResultsOverlay", Palette::Clear);
    // The shared layer helper adds an image that takes taps, and a clear colour alone would not
    // stop that.
    layer.GetComponent<engine::Image>()->RaycastTarget = false;
    auto& player = layer.AddComponent<engine::TimelinePlayer>();
    auto& view = layer.AddComponent<RoundResultsOverlayView>();
    view.GameStateSync = &gameState;
    view.ActionSync = &actions;
    // The name must equal the marker that RoundResultsTimeline places at its end; with a different
    // spelling the view would never hear that the animation is over.
    player.Signals.Bind("OnTimelineComplete", &view, [&view] { view.OnTimelineComplete(); });
    // The empty prefix makes the paths start at this layer, as in "Panel/Hand0". When the flag is
    // false no timeline is set here, and one played from elsewhere needs a prefix that leads to
    // this layer.
    if (playOwnTimeline) view.ResultsTimeline = RoundResultsTimeline("", kHands);
    ListenToStates(layer, view, gameState);

    // The rim is drawn first and is 8 larger on each side. Inside the panel the lines are 110 tall
    // and 120 apart from y = 110, so the fifth slot ends at 700 of 730.
    const float top = 580.0f;
    const float height = 730.0f;
    SceneKit::AddPanel(layer, "Rim", 82.0f, top - 8.0f, 916.0f, height + 16.0f, Palette::Gold);
    GameObject& panel = SceneKit::AddPanel(layer, "Panel", 90.0f, top, 900.0f, height, {0.06f, 0.09f, 0.12f, 0.96f})
                            .Object();
    Caption(panel, "Title", "Round Results", 0.0f, 20.0f, 900.0f, 80.0f, 56.0f, Align::MiddleCenter, Palette::Gold,
            true);
    view.DealerHand = &AddResultsLine(panel, "DealerHand", "House", 110.0f, Palette::TextDim);
    for (int i = 0; i < kHands; ++i)
        view.Hands.push_back(&AddResultsLine(panel, "Hand" + std::to_string(i), "",
                                             230.0f + static_cast<float>(i) * 120.0f, Palette::Positive,
                                             "Hand " + std::to_string(i + 1)));
    // Shares the slot at 590 with the time bonus, so the two would overlap if both were visible.
    // The timeline has tracks for the time bonus only.
    view.BestHandBonus = &AddResultsLine(panel, "BestHandBonus", "Best Hand Bonus", 590.0f, Palette::Gold);
    view.TimeBonus = &AddResultsLine(panel, "TimeBonus", "Time Bonus", 590.0f, Palette::Gold);
    return view;
}

MatchResultsView& ResultsSceneKit::BuildMatchResults(GameObject& canvas, GameState& gameState,
                                                     ActionBroadcastEvent& actions, const CardArtStore& art) {
    // The shade is slightly see-through, unlike the opaque one of the hand results.
    GameObject& layer = AddResultsLayer(canvas, "MatchResultsView", {0.02f, 0.05f, 0.08f, 0.96f});
    auto& view = layer.AddComponent<MatchResultsView>();
    view.GameStateSync = &gameState;
    view.ActionSync = &actions;
    ListenToStates(layer, view, gameState);

    Caption(layer, "Title", "Match Results", 0.0f, 40.0f, SceneKit::CanvasWidth, 90.0f, 64.0f, Align::MiddleCenter,
            Palette::Gold, true);
    // Blocks of 400 start at 150, 570 and 990, so the last ends at 1390, above the final score
    // caption at 1420.
    for (int r = 0; r < kRounds; ++r)
        view.RoundViews.push_back(&AddMatchRound(layer, r, 150.0f + static_cast<float>(r) * 420.0f, art));
    Caption(layer, "FinalScoreLabel", "Final Score", 0.0f, 1420.0f, SceneKit::CanvasWidth, 60.0f, 40.0f,
            Align::MiddleCenter);
    view.FinalScoreTxt = &Caption(layer, "FinalScoreTxt", "0", 0.0f, 1480.0f, SceneKit::CanvasWidth, 150.0f, 120.0f,
                                  Align::MiddleCenter, Palette::Gold, true);
    view.SubmitScoreBtn = &SceneKit::AddButton(layer, "SubmitScoreBtn", "Submit Score", 190.0f, 1680.0f, 700.0f,
                                               150.0f, Palette::ButtonGreen, 60.0f);
    return view;
}

// Builds the entrance animation for any number of hands, from object paths alone, without touching
// the objects. The prefix is joined directly to "Panel/", so a non-empty one must bring its own
// trailing slash. The result is const and shared, so several players can use one timeline.
std::shared_ptr<const engine::Timeline> ResultsSceneKit::RoundResultsTimeline(const std::string& prefix, int hands) {
    using engine::AnimProperty;
    auto timeline = std::make_shared<engine::Timeline>();
    timeline->Name = "RoundResults";
    // The length is fixed and does not grow with `hands`, while the last line settles at 1.2 +
    // 0.45 * hands, which is 2.55 seconds for three. More hands need a duration that still covers
    // them.
    timeline->Duration = RoundResultsSeconds;
    // Each line fades in and settles from a little larger, one after another.
    const auto bringIn = [&](const std::string& part, float at) {
        const std::string path = prefix + "Panel/" + part;
        // The second key repeats the first value to hold the line invisible until its turn;
        // without it the fade would stretch from time 0. A line starting at 0.7 is opaque at 0.95
        // and at its final size at 1.0.
        timeline->AddTrack(path, AnimProperty::Alpha, {{0.0f, 0.0f}, {at, 0.0f}, {at + 0.25f, 1.0f}});
        // Both axes carry identical keys, so the line keeps its proportions while it shrinks from
        // 1.25 to 1.
        timeline->AddTrack(path, AnimProperty::ScaleX, {{0.0f, 1.25f}, {at, 1.25f}, {at + 0.3f, 1.0f}});
        timeline->AddTrack(path, AnimProperty::ScaleY, {{0.0f, 1.25f}, {at, 1.25f}, {at + 0.3f, 1.0f}});
    };
    bringIn("DealerHand", 0.2f);
    // Three hands start at 0.7, 1.15 and 1.6. With settling taking 0.3, each is at rest before the
    // next begins.
    for (int i = 0; i < hands; ++i) bringIn("Hand" + std::to_string(i), 0.7f + 0.45f * static_cast<float>(i));
    // Starts where a further hand would, plus 0.2 as a short pause: 2.25 for three hands.
    bringIn("TimeBonus", 0.7f + 0.45f * static_cast<float>(hands) + 0.2f);
    // Sits at the very end of the timeline, so the view is told only after every line has had its
    // full time.
    timeline->AddMarker(RoundResultsSeconds, "OnTimelineComplete");
    return timeline;
}

} // namespace holdem

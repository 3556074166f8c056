#include "scenes/GameTableScene.h"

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
#include "scenes/SceneKit.h"

namespace holdem {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Text;

// Column positions shared by the header and the rows.
struct Column {
    const char* Name;
    const char* Header;
    float X;
    float Width;
};
constexpr Column kColumns[] = {
    {"Rank", "#", 0.0f, 80.0f},
    {"Name", "Bot", 80.0f, 300.0f},
    {"MatchWins", "Wins", 380.0f, 180.0f},
    {"TotalStaked", "Staked", 560.0f, 220.0f},
    {"TotalGain", "Gain", 780.0f, 220.0f},
};

} // namespace

void GameTableScene::Register(engine::SceneManager& scenes) { scenes.Register(Name, &GameTableScene::Build); }

GameState& GameTableScene::SharedGameState(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<GameState>(GameStateAsset);
}

void GameTableScene::Build(engine::Scene& scene) {
    GameState& gameState = SharedGameState(scene.GetRuntime());
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>().Stretch();
    BuildBotPanel(canvas, gameState);
}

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
    listener.GameStateObserver.Bind(&view, [&view](GameState::HandState state) { view.OnGameStateChanged(state); });

    SceneKit::AddLabel(panel, "Title", "Bot test", 60.0f, 60.0f, 960.0f, 90.0f, 60.0f, Text::Alignment::MiddleCenter).Bold = true;

    SceneKit::AddLabel(panel, "NumMatchesLabel", "Matches / rounds", 60.0f, 200.0f, 400.0f, 70.0f);
    view.NumMatchesInput = &SceneKit::AddIntInput(panel, "NumMatchesInput", "5000", 480.0f, 200.0f);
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
    SceneKit::PlaceTopLeft(scrollObject, 0.0f, 60.0f, 1000.0f, 980.0f);
    auto& scroll = scrollObject.AddComponent<engine::ScrollView>();
    GameObject& content = scrollObject.CreateChild("Content");
    scroll.Content = &SceneKit::PlaceTopLeft(content, 0.0f, 0.0f, 1000.0f, 0.0f);

    auto& leaderboard = board.AddComponent<BotLeaderboardView>();
    leaderboard.LeaderboardScrollRect = &scroll;
    leaderboard.LineItemTemplate = &GameTableScene::BuildLeaderboardRow;
    view.MatchWinsLeaderboard = &leaderboard;
    return view;
}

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
    Text* texts[5] = {&rank};
    for (size_t i = 1; i < 5; ++i) {
        const Column& column = kColumns[i];
        texts[i] = &SceneKit::AddLabel(row, std::string(column.Name) + "Txt", "", column.X, 0.0f, column.Width,
                             BotLeaderboardView::RowHeight, 30.0f);
    }
    item.RankTxt = texts[0];
    item.NameTxt = texts[1];
    item.MatchWinsTxt = texts[2];
    item.TotalStakedTxt = texts[3];
    item.TotalGainTxt = texts[4];
    return item;
}

} // namespace holdem

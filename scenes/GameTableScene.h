#pragma once
#include <string>

#include "framework/dialog/IDialogSetupModel.h"

namespace engine {
class GameObject;
class Runtime;
class Scene;
class SceneManager;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class BotLeaderboardItemView;
class BotView;
class CardArtStore;
class CardView;
class GameState;
class GameTableView;
class HeaderView;

// Scene data of the table scene "GameTable". Build() lays out every object of
// the scene inert and wires it; the runtime creates the components once it returns.
class GameTableScene {
public:
    static constexpr const char* Name = "GameTable";
    // The shared state machine's name in the runtime's asset registry.
    static constexpr const char* GameStateAsset = "GameState";

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::Scene& scene);

    static constexpr const char* ActionChannelAsset = "ActionBroadcast";

    // The table's state machine, created in the asset registry on first use.
    static GameState& SharedGameState(engine::Runtime& runtime);
    // Loads the game parameters asset into the shared state machine, once per run: later calls (every
    // scene load) keep what the first one loaded.
    static void LoadGameParams(engine::Runtime& runtime);
    static ActionBroadcastEvent& SharedActionChannel(engine::Runtime& runtime);
    static CardArtStore& SharedCardArt(engine::Runtime& runtime);

    // The playing table under `canvas`: felt, house and community cards, the player hands with their
    // buttons, the deal button, the ante overlay with its doors and the sleeve, with every binding.
    static GameTableView& BuildTable(engine::GameObject& canvas, GameState& gameState, ActionBroadcastEvent& actions,
                                     const CardArtStore& art);
    // The reload dialog of the hand results (the campaign's bankroll fell below its start).
    static DialogTemplate ReloadDialogTemplate();
    // The header strip: money caption and amount, mode picture, score and the match clock.
    static HeaderView& BuildHeader(engine::GameObject& canvas, GameState& gameState, GameTableView& table);

    // The bot test panel: the BotView with its inputs, mode drop-down, start and exit
    // buttons, counter and status texts, and the leaderboard's scroll view.
    static BotView& BuildBotPanel(engine::GameObject& canvas, GameState& gameState);
    // The leaderboard's row template: rank, name, wins, staked and gain texts.
    static BotLeaderboardItemView& BuildLeaderboardRow(engine::GameObject& parent);
};

} // namespace holdem

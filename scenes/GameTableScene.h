#pragma once
#include <string>

namespace engine {
class GameObject;
class Runtime;
class Scene;
class SceneManager;
} // namespace engine

namespace holdem {

class BotLeaderboardItemView;
class BotView;
class GameState;

// Scene data of the table scene "GameTable". Build() lays out every object of
// the scene inert and wires it; the runtime creates the components once it returns.
class GameTableScene {
public:
    static constexpr const char* Name = "GameTable";
    // The shared state machine's name in the runtime's asset registry.
    static constexpr const char* GameStateAsset = "GameState";

    static void Register(engine::SceneManager& scenes);
    static void Build(engine::Scene& scene);

    // The table's state machine, created in the asset registry on first use.
    static GameState& SharedGameState(engine::Runtime& runtime);

    // The bot test panel: the BotView with its inputs, mode drop-down, start and exit
    // buttons, counter and status texts, and the leaderboard's scroll view.
    static BotView& BuildBotPanel(engine::GameObject& canvas, GameState& gameState);
    // The leaderboard's row template: rank, name, wins, staked and gain texts.
    static BotLeaderboardItemView& BuildLeaderboardRow(engine::GameObject& parent);
};

} // namespace holdem

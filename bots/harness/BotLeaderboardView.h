#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace engine {
class ScrollView;
}

namespace holdem {

class Bot_Base;
class BotLeaderboardItemView;

// The ranking of a bot test: one row per bot, sorted by matches won.
class BotLeaderboardView : public engine::Component {
public:
    static constexpr float RowHeight = 40.0f;

    engine::ScrollView* LeaderboardScrollRect = nullptr;
    engine::Prefab<BotLeaderboardItemView> LineItemTemplate;

    // Removes every row and builds `newCount` empty ones, numbered from 1.
    void ClearBoard(int32_t newCount);
    // Awards the match just played to every bot tied for first, then sorts `bots` by wins in
    // place (bots with equal wins keep the order they came in) and fills the rows.
    void UpdateLeaderboard_MatchWins(std::vector<std::unique_ptr<Bot_Base>>& bots);

    const std::vector<BotLeaderboardItemView*>& LineItems() const { return _lineItems; }

protected:
    void OnStart() override;

private:
    void RemoveRows();

    std::vector<BotLeaderboardItemView*> _lineItems;
};

} // namespace holdem

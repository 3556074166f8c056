#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace holdem {

// One row of the bot leaderboard.
class BotLeaderboardItemView : public engine::Component {
public:
    engine::Text* RankTxt = nullptr;
    engine::Text* NameTxt = nullptr;
    engine::Text* MatchWinsTxt = nullptr;
    engine::Text* TotalStakedTxt = nullptr;
    engine::Text* TotalGainTxt = nullptr;

    // "1." for rank 1; the other texts empty.
    void Clear(int32_t rank);
    // The row keeps the rank Clear gave it: rows are numbered by place, whoever they show.
    void Set(int32_t rank, const std::string& name, const std::string& wins, const std::string& totalStaked,
             const std::string& totalGain);
};

} // namespace holdem

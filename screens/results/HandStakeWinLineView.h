#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {
class Text;
}

namespace holdem {

// One bet's line of a hand's results: the stake, and what it won or why it won nothing.
class HandStakeWinLineView : public engine::Component {
public:
    engine::Text* StakeTxt = nullptr;
    engine::Text* PushTxt = nullptr;
    engine::Text* WinTxt = nullptr;
    // When set, a won amount shows in WinColor and "--" in NoWinColor.
    bool TintWins = false;
    engine::Color WinColor{0.36f, 0.90f, 0.45f, 1.0f};
    engine::Color NoWinColor{0.70f, 0.74f, 0.78f, 1.0f};

    void SetNoStakes();
    void SetAmounts(int32_t stakes, int32_t winnings);
    void SetStakeAmount(int32_t stakes);
    void SetWinAmount(int32_t winnings);
    void SetWinPush(bool push, bool pushDealerDQ = false, bool setFoldTxt = false);

    const std::string& PushText() const { return _pushTxt; }

private:
    void TintWin(bool won);
    std::string _pushTxt;
};

} // namespace holdem

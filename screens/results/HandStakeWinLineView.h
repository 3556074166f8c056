#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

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

    void SetNoStakes();
    void SetAmounts(int32_t stakes, int32_t winnings);
    void SetStakeAmount(int32_t stakes);
    void SetWinAmount(int32_t winnings);
    void SetWinPush(bool push, bool pushDealerDQ = false, bool setFoldTxt = false);

    const std::string& PushText() const { return _pushTxt; }

private:
    std::string _pushTxt;
};

} // namespace holdem

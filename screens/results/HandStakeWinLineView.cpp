/*
 * Writes one bet's stake, winnings and outcome word. SetAmounts starts the line afresh and clears
 * the word, so SetWinPush has to follow it. The word is also kept in a string, which lets PushText
 * answer even when no label is bound.
 */
#include "screens/results/HandStakeWinLineView.h"

#include "engine/ui/Text.h"
#include "framework/ui/FormatNumber.h"

namespace holdem {

namespace {
void Put(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}
} // namespace

void HandStakeWinLineView::TintWin(bool won) {
    if (TintWins && WinTxt) WinTxt->SetColor(won ? WinColor : NoWinColor);
}

void HandStakeWinLineView::SetNoStakes() {
    Put(StakeTxt, "--");
    Put(WinTxt, "--");
    TintWin(false);
    Put(PushTxt, "");
    _pushTxt.clear();
}

void HandStakeWinLineView::SetAmounts(int32_t stakes, int32_t winnings) {
    if (stakes == 0) {
        SetNoStakes();
        return;
    }
    SetStakeAmount(stakes);
    SetWinAmount(winnings);
}

void HandStakeWinLineView::SetStakeAmount(int32_t stakes) {
    Put(StakeTxt, stakes == 0 ? std::string("--") : FormatNumber::AddCommas(stakes));
}

void HandStakeWinLineView::SetWinAmount(int32_t winnings) {
    Put(PushTxt, "");
    _pushTxt.clear();
    Put(WinTxt, winnings == 0 ? std::string("--") : FormatNumber::AddCommas(winnings));
    TintWin(winnings != 0);
}

void HandStakeWinLineView::SetWinPush(bool push, bool pushDealerDQ, bool setFoldTxt) {
    // The first match wins: fold, then dealer not qualified, then plain push. With both push and
    // pushDealerDQ set, the line reads "DQ Push"; with none set, the word is cleared.
    _pushTxt = setFoldTxt ? "Fold" : pushDealerDQ ? "DQ Push" : push ? "Push" : "";
    Put(PushTxt, _pushTxt);
}

} // namespace holdem

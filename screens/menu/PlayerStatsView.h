/*
 * Declares the statistics page as groups of label pointers plus one pointer to the record they are
 * filled from. The scene supplies the labels, and each group matches one part of the record. Show
 * has to run first, since it sets the record pointer that the fill methods and ResetStats read.
 */
#pragma once
#include "framework/viewstack/ViewStackBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace holdem {

class PlayerStats;

// The player's statistics: the Showdown record, the running campaign and the lifetime SideHustle counts,
// read afresh at every show.
class PlayerStatsView : public ViewStackBase {
public:
    struct ShowdownStats {
        engine::Text* NumMatchesTxt = nullptr;
        engine::Text* HighScoreTxt = nullptr;
    };
    // The running campaign only; its figures come from ActiveSideHustle, while the larger group
    // below reads SideHustleData.
    struct CurrentSideHustleStats {
        engine::Text* NumHandsTxt = nullptr;
        engine::Text* BankrollTxt = nullptr;
        engine::Text* BankrollPeakTxt = nullptr;
        engine::Text* WinRatioTxt = nullptr;
    };
    struct SideHustleStats {
        engine::Text* NumHandsTxt = nullptr;
        engine::Text* HandsWonTxt = nullptr;
        engine::Text* HandsLostTxt = nullptr;
        engine::Text* HandsPushedTxt = nullptr;
        engine::Text* NumRoyalFlushTxt = nullptr;
        engine::Text* NumStraightFlushTxt = nullptr;
        engine::Text* NumQuadTxt = nullptr;
        engine::Text* NumFullHouseTxt = nullptr;
        engine::Text* NumFlushTxt = nullptr;
        engine::Text* NumStraightTxt = nullptr;
        engine::Text* NumTripsTxt = nullptr;
        engine::Text* NumTwoPairTxt = nullptr;
        engine::Text* NumPairTxt = nullptr;
        engine::Text* NumHighCardTxt = nullptr;
    };

    engine::GameObject* ShowdownArea = nullptr;
    ShowdownStats Showdown;
    CurrentSideHustleStats CurrentSideHustle;
    SideHustleStats SideHustle;
    engine::Button* CloseBtn = nullptr;

    void Show() override;
    void Populate_Showdown_Stats();
    void Populate_CurrentSideHustle_Stats();
    void Populate_HandType_Counts();
    // Same work as the hand-type fill, which also writes the totals of hands played, won, lost and
    // pushed.
    void Populate_SideHustle_Stats() { Populate_HandType_Counts(); }
    void ResetStats();
    void OnClick_Close();

protected:
    void OnStart() override;

private:
    // Not owned: it points at the static record in CrossSceneData and is null until the first
    // Show.
    PlayerStats* _stats = nullptr;
};

} // namespace holdem

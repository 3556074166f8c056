#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "flow/GameState.h"
#include "rules/CardModel.h"
#include "rules/HandDiscovery.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class TimelinePlayer;
struct Timeline;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class AnimState_HandButton;
class AnteOverlayView;
class CardView;
class ImageSelector;
class NumberTweener;
class PlayerHandView;
class SleveCardView;
class TimerCountDown;

// The conductor of the table: follows every hand state, lays out and flips the cards, plays the deal
// and results timelines, walks the player hands through each betting stage and runs the sleeve phase.
//
// Every deferred advance (the delayed step, the deal's end signal, the results' end) is armed in one
// state and does nothing once the game has moved on; the walk over the hands advances the state exactly
// once per stage, whatever stray hand events arrive.
class GameTableView : public engine::Component {
public:
    GameState* GameStateSync = nullptr;
    ActionBroadcastEvent* ActionSync = nullptr;
    AnteOverlayView* AnteOverlay = nullptr;
    SleveCardView* SleeveCardOverlay = nullptr;
    engine::Text* TimeTxt = nullptr;
    engine::Text* ScoreTxt = nullptr;
    engine::Text* BoostersRemainingTxt = nullptr;
    engine::GameObject* TimerArea = nullptr;
    engine::GameObject* ScoreArea = nullptr;
    engine::GameObject* PurseArea = nullptr;
    engine::GameObject* BoosterArea = nullptr;
    TimerCountDown* CountDown = nullptr;
    NumberTweener* TimerInitialTweenUp = nullptr;
    std::vector<CardView*> HouseHand;
    std::vector<CardView*> CommunityCards;
    std::vector<PlayerHandView*> PlayerHandViews;
    engine::Button* DealBtn = nullptr;
    AnimState_HandButton* DealBtnCtrl = nullptr;
    engine::Text* DealBtnTxt = nullptr;
    ImageSelector* GameImageSelector = nullptr;
    engine::TimelinePlayer* Director = nullptr;
    std::shared_ptr<const engine::Timeline> DealCardsTimeline;
    std::shared_ptr<const engine::Timeline> ResultsTimeline;
    // Raised by the end of the results timeline while the round's results are up; the scene binds
    // the round results overlay's OnTimelineComplete to it.
    engine::Signal<> OnResultsTimelineEnd;

    // Entry points bound in the scene.
    void OnGameStateChanged(GameState::HandState state);
    void OnDealCardsAnim_Complete();
    void OnTimerExpired();
    void OnResultsTimelineComplete();
    void Results_DealerHand_Begin();
    void Results_DealerHand_End();
    void Results_PH1_Begin() { ResultsHandBegin(0); }
    void Results_PH1_End() { ResultsHandEnd(0); }
    void Results_PH2_Begin() { ResultsHandBegin(1); }
    void Results_PH2_End() { ResultsHandEnd(1); }
    void Results_PH3_Begin() { ResultsHandBegin(2); }
    void Results_PH3_End() { ResultsHandEnd(2); }

    void ShowCanvas(bool showIt = true);
    void SetDealButtonText(const std::string& txt);
    void OnAdvanceState();
    void StartHandActivation(int32_t handNum = 0);
    void AdvanceStateDelayed(float delay);
    void OnPlayedStakes(int32_t handNum);
    void OnCheckFold(int32_t handNum);
    bool IsLastHand(int32_t handNum) const;
    void OnAnteStakeSet(int32_t handNum);
    void Results_Unhilite_Cards(const std::vector<CardView*>& cardViews);
    void HighlightBestHand(std::span<const CardRef> bestHandCards, const std::vector<CardView*>& playerCards);
    static CardView* FindCard(const CardModel& cardModel, const std::vector<CardView*>& cardList);

    void SleeveActivation();
    void UpdateSleeve(int32_t handNum, int32_t cardNum);
    void OnSleeveCardSelected(CardRef cardModel);

    // What the walk waits for: the hand whose decision resumes it (-1: none).
    int32_t WalkHand() const { return _walkHand; }
    bool IsSleeveActive() const { return _sleeveActive; }
    int32_t ActiveHandNum() const { return _activeHandNum; }
    int32_t ActiveCardNum() const { return _activeCardNum; }
    float FlipDuration() const { return _flipDuration; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;

private:
    void ShowAnte();
    void ShowDeal();
    void ShowPreFlop();
    void ShowFlop();
    void ShowTurn();
    void ShowRiver();
    void ShowHouseHand();
    void ShowHandResults();
    void SetCardsFromNewDeal();
    void FlipCommunity(size_t first, size_t last);
    void ResultsHandBegin(int32_t hand);
    void ResultsHandEnd(int32_t hand);
    void AdvanceFromWalk();
    void FreezeRoundClock();
    int32_t NumHands() const;
    PlayerHandView* Hand(int32_t handNum) const;
    bool ResultsSignalsLive() const;

    engine::CanvasGroup* _canvasGroup = nullptr;
    float _flipDuration = 0.25f;
    int32_t _activeHandNum = 0;
    int32_t _activeCardNum = 0;
    bool _listenersAdded = false;
    // The walk: the state it runs in and the hand it waits for.
    GameState::HandState _walkState = GameState::HandState::Ante;
    int32_t _walkHand = -1;
    // Grows with every state change: a deferred advance runs only in the change it was armed in.
    uint64_t _stateArm = 0;
    bool _dealArmed = false;
    bool _resultsArmed = false;
    bool _sleeveActive = false;
};

} // namespace holdem

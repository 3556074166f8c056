/*
 * Runs a poker game as a cycle of phases. Raise_NewGame prepares the round records and round 1;
 * each Raise_AdvanceToNextHandState then moves the hand one phase on, settles the round on
 * entering HandResults, and from there opens the next round or ends the match. The campaign stakes
 * the stored bankroll and Showdown its boosters, and the Raise_ operations for the other mode's
 * currency do nothing. Within a step the hand state is announced last, after any currency and
 * score notifications.
 */
#include "flow/GameState.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "flow/CrossSceneData.h"
#include "flow/GameStateListener.h"
#include "rules/Saturate.h"
#include "services/analytics/AnalyticsModel.h"

namespace holdem {

namespace {

// Amounts are 32-bit; a sum past the range stops at its end instead of wrapping.
int32_t SaturatingAdd(int64_t a, int64_t b) { return SaturateInt32(a + b); }

} // namespace

const char* ToString(GameState::HandState state) {
    switch (state) {
    case GameState::HandState::Ante: return "Ante";
    case GameState::HandState::Deal: return "Deal";
    case GameState::HandState::PreFlop: return "PreFlop";
    case GameState::HandState::Flop: return "Flop";
    case GameState::HandState::Turn: return "Turn";
    case GameState::HandState::River: return "River";
    case GameState::HandState::RevealHouseHand: return "RevealHouseHand";
    case GameState::HandState::HandResults: return "HandResults";
    case GameState::HandState::GameResults: return "GameResults";
    }
    // Reached only by a number outside the enumeration; without a default label the compiler can
    // warn when a new state has no case.
    return "?";
}

GameState::GameState() : _noRound(std::make_unique<RoundData>(Settings)) {}

RoundData& GameState::CurrentRound() {
    return const_cast<RoundData&>(static_cast<const GameState&>(*this).CurrentRound());
}

const RoundData& GameState::CurrentRound() const {
    const int64_t index = static_cast<int64_t>(CurrentRoundNum) - 1;
    if (index >= 0 && index < static_cast<int64_t>(RoundInfo.size())) return RoundInfo[static_cast<size_t>(index)];
    // Views may look before the table starts the first game: an empty round, quietly.
    if (RoundInfo.empty()) return *_noRound;
    engine::Log::Error("GameState has no round " + std::to_string(CurrentRoundNum) + " (" +
                       std::to_string(RoundInfo.size()) + " round records)");
    return *_noRound;
}

int32_t GameState::PurseRemaining() const { return CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll; }

void GameState::SetPurseRemaining(int32_t value) { CrossSceneData::CurrentPlayerStats.ActiveSideHustle.Bankroll = value; }

int32_t GameState::CurrencyRemaining() const {
    return CrossSceneData::IsSideHustle() ? PurseRemaining() : BoostsRemaining;
}

bool GameState::IsFinalRound() const {
    // A campaign has no final round, so it keeps going from HandResults into a new round.
    return CrossSceneData::IsShowdown() && CurrentRoundNum == Settings.NumRoundsPerMatch;
}

int32_t GameState::GetMatchScore() const {
    int32_t score = 0;
    for (const RoundData& round : RoundInfo) score = SaturatingAdd(score, round.GetRoundScore());
    return score;
}

// --- notifications: last registered listener first; the hand state and the
// currencies are read afresh at each listener's turn, since a listener may
// change them from its handler.

void GameState::NotifyHandState() {
    Notify([this](GameStateListener& listener) { listener.OnGameStateChangeEvent(CurrentHandState); });
}

void GameState::NotifyPurse() {
    Notify([this](GameStateListener& listener) { listener.OnPurseChangeEvent(PurseRemaining()); });
}

void GameState::NotifyBoosters() {
    Notify([this](GameStateListener& listener) { listener.OnBoosterChangeEvent(BoostsRemaining); });
}

// The player's statistics stay as they are while bots play at the table.
void GameState::SaveStats() {
    if (CrossSceneData::IsBotTest) return;
    CrossSceneData::CurrentPlayerStats.SaveStats();
}

// --- a new game and its rounds

void GameState::Raise_NewGame() {
    engine::Log::Info("MatchInfo Raise_NewGame about to apply match info");
    // Settings takes the match info first, because the boosters, the clock and the round count
    // below are read from it.
    if (CrossSceneData::IsShowdown()) {
        Settings.ApplyMatchInfo();
        AnalyticsModel::Analytics_BeginMatch();
    }
    // The purse is the stored bankroll: a record not yet read from the store is
    // read now, or its first round update would read it over the game's changes.
    if (!CrossSceneData::CurrentPlayerStats.IsLoaded) CrossSceneData::CurrentPlayerStats.LoadStats();
    CurrencySetForGameStart();
    SecondsRemaining = Settings.TimeAllotment;

    const int32_t rounds = CrossSceneData::IsShowdown() ? Settings.NumRoundsPerMatch : 1;
    // Every record is as new: the ones kept from the last match are reset in place.
    const size_t count = static_cast<size_t>(rounds > 0 ? rounds : 0);
    // With 5 records kept and 3 rounds wanted, two are erased and three reset; with 1 kept, it is
    // reset and two are added. References taken from CurrentRound before a new game must not be
    // used after this.
    if (RoundInfo.size() > count) RoundInfo.erase(RoundInfo.begin() + static_cast<std::ptrdiff_t>(count), RoundInfo.end());
    for (RoundData& round : RoundInfo) round.Reset(Settings);
    RoundInfo.reserve(count);
    while (RoundInfo.size() < count) RoundInfo.emplace_back(Settings);

    // The phase is announced only once the round has its stakes, currency and cards; currency
    // handlers called on the way run before the deal.
    InitNextRound(true);
    NotifyHandState();
}

void GameState::InitNextRound(bool isNewGame) {
    // The number changes first because the stakes and the deal below go to CurrentRound. A
    // campaign stays at 1 and plays over the same record.
    CurrentRoundNum = (CrossSceneData::IsShowdown() && !isNewGame) ? CurrentRoundNum + 1 : 1;
    SetRoundStartHandState();
    SetMinStakes();
    if (isNewGame)
        CurrencySetForGameStart();
    else
        CurrencyUpdateForNextRound();
    CurrentRound().DealDeck();
}

void GameState::SetRoundStartHandState() {
    CurrentHandState = CrossSceneData::IsSideHustle() ? HandState::Ante : HandState::Deal;
}

void GameState::SetMinStakes() {
    // Showdown skips the Ante phase, so each hand gets its minimum Trips and Ante here. The
    // campaign clears all three stakes, since its one record still holds those of the round
    // before.
    const bool showdown = CrossSceneData::IsShowdown();
    for (StakesModel& stakes : CurrentRound().HandStakes) {
        if (showdown) {
            stakes.Trips = Settings.BoosterMinTripStakes;
            stakes.Ante = Settings.BoosterMinAnteStakes;
        } else {
            stakes.Trips = stakes.Ante = stakes.Play = 0;
        }
    }
}

void GameState::CurrencySetForGameStart() {
    // The purse is set to its own value: the bankroll carries over, and the call serves to notify
    // the listeners.
    if (CrossSceneData::IsSideHustle())
        Raise_PurseSet(PurseRemaining());
    else
        Raise_BoosterSet(Settings.BoosterStartAmount);
}

void GameState::CurrencyUpdateForNextRound() {
    // With 3 boosters left and a rebuy of 5, the next round starts with 8 if boosters propagate
    // and with 5 if not.
    if (CrossSceneData::IsSideHustle())
        Raise_PurseSet(PurseRemaining());
    else if (Settings.BoosterPropagates)
        Raise_BoosterSet(SaturatingAdd(Settings.BoosterRebuyAmount, BoostsRemaining));
    else
        Raise_BoosterSet(Settings.BoosterRebuyAmount);
}

// --- the phase cycle

void GameState::Raise_AdvanceToNextHandState() {
    const bool sideHustle = CrossSceneData::IsSideHustle();
    // Stakes already taken from the bankroll are stored before the hand goes on.
    if (sideHustle && (CurrentHandState == HandState::Ante || CurrentHandState == HandState::Turn)) SaveStats();

    switch (CurrentHandState) {
    case HandState::Ante: CurrentHandState = HandState::Deal; break;
    case HandState::Deal: CurrentHandState = HandState::PreFlop; break;
    case HandState::PreFlop: CurrentHandState = HandState::Flop; break;
    case HandState::Flop: CurrentHandState = HandState::Turn; break;
    case HandState::Turn: CurrentHandState = HandState::River; break;
    case HandState::River: CurrentHandState = HandState::RevealHouseHand; break;
    case HandState::RevealHouseHand: {
        CurrentHandState = HandState::HandResults;
        if (!CrossSceneData::IsBotTest) {
            RoundData& round = CurrentRound();
            // Credited without a notification: a purse of 90 with 30 returned is 120 from here on,
            // but purse listeners hear of it only when the hand leaves HandResults.
            if (sideHustle) SetPurseRemaining(SaturatingAdd(PurseRemaining(), round.Returned()));
            CrossSceneData::CurrentPlayerStats.UpdateRoundStats(round);
        }
        break;
    }
    // InitNextRound sets the phase itself, to Ante or Deal, so only the end of a match assigns one
    // here.
    case HandState::HandResults:
        if (sideHustle) {
            Raise_PurseSet(PurseRemaining());
            InitNextRound(false);
        } else if (IsFinalRound()) {
            // Score handlers run while the phase is still HandResults; GameResults reaches the
            // listeners with the notification at the end.
            Raise_ScoreSet(GetMatchScore());
            CurrentHandState = HandState::GameResults;
            if (!CrossSceneData::IsBotTest) CrossSceneData::CurrentPlayerStats.UpdateMatchStats(GetMatchScore());
        } else {
            Raise_ScoreSet(GetMatchScore());
            InitNextRound(false);
        }
        break;
    // Advancing a finished match changes nothing and only repeats the notification.
    case HandState::GameResults: break;
    }
    NotifyHandState();
}

void GameState::CalulateHandResults() { CurrentRound().CalulateHandResults(); }

// --- stakes and currencies

void GameState::Raise_PlayStakes(int32_t handNum, int32_t stakes) {
    // A listener of the currency change may have replaced the round records, so
    // the hand is looked up again afterwards.
    const auto hand = [this, handNum]() -> StakesModel* {
        RoundData& round = CurrentRound();
        if (handNum < 0 || handNum >= static_cast<int32_t>(round.HandStakes.size())) {
            engine::Log::Error("Raise_PlayStakes: no hand " + std::to_string(handNum) + " in a round of " +
                               std::to_string(round.HandStakes.size()) + " hands");
            return nullptr;
        }
        return &round.HandStakes[static_cast<size_t>(handNum)];
    };
    // A wrong hand number is refused before any currency is taken.
    if (!hand()) return;

    if (CrossSceneData::IsSideHustle()) {
        // Negated in 64 bits because the lowest 32-bit value has no positive counterpart; it stops
        // at 2147483647.
        Raise_PurseModify(SaturatingAdd(0, -static_cast<int64_t>(stakes)));
        if (StakesModel* target = hand()) target->Play = stakes;
    } else {
        Raise_BoosterModify(SaturatingAdd(0, -static_cast<int64_t>(stakes)));
        // Boosters raise all three stakes above their minimums: 2 boosters at a multiplier of 10
        // add 20, so an Ante minimum of 5 gives Play and Ante 25. With 0 boosters the hand is
        // still played, at the minimums.
        const int64_t m = static_cast<int64_t>(stakes) * Settings.BoosterHandMultiplier;
        if (StakesModel* target = hand()) {
            target->Play = SaturatingAdd(Settings.BoosterMinAnteStakes, m);
            target->Ante = SaturatingAdd(Settings.BoosterMinAnteStakes, m);
            target->Trips = SaturatingAdd(Settings.BoosterMinTripStakes, m);
        }
    }
}

void GameState::Raise_PurseSet(int32_t amt) {
    if (CrossSceneData::IsShowdown()) return;
    SetPurseRemaining(amt);
    NotifyPurse();
}

void GameState::Raise_PurseModify(int32_t delta) {
    if (CrossSceneData::IsShowdown()) return;
    // Nothing stops the purse at zero: 10 with a delta of -15 becomes -5, so callers compare the
    // stake with CurrencyRemaining beforehand.
    SetPurseRemaining(SaturatingAdd(PurseRemaining(), delta));
    NotifyPurse();
}

void GameState::Raise_BoosterSet(int32_t amt) {
    if (CrossSceneData::IsSideHustle()) return;
    BoostsRemaining = amt;
    NotifyBoosters();
}

void GameState::Raise_BoosterModify(int32_t delta) {
    // A zero delta is not announced, so a hand played without boosters causes no booster
    // notification.
    if (CrossSceneData::IsSideHustle() || delta == 0) return;
    BoostsRemaining = SaturatingAdd(BoostsRemaining, delta);
    NotifyBoosters();
}

void GameState::Raise_ScoreSet(int32_t score) {
    if (CrossSceneData::IsSideHustle()) return;
    // The score is passed on and not stored; captured by value, it stays the same for the whole
    // pass even if a handler changes the rounds.
    Notify([score](GameStateListener& listener) { listener.OnScoreChangeEvent(score); });
}

} // namespace holdem

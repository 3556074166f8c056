#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/MemoryPrefsStore.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "flow/GameStateListener.h"
#include "flow/StaticHolders.h"
#include "rules/CardModel.h"
#include "tests/support/TestRuntime.h"

namespace holdem::testkit {

using Strings = std::vector<std::string>;

// "As", "Td", "9h": rank then suit.
inline void SetCard(CardModel& card, std::string_view text) {
    static constexpr std::string_view kRanks = "23456789TJQKA";
    static constexpr std::string_view kSuits = "shcd"; // in CardSuit order
    card.Rank = static_cast<CardModel::CardRank>(2 + static_cast<int32_t>(kRanks.find(text[0])));
    card.Suit = static_cast<CardModel::CardSuit>(static_cast<int32_t>(kSuits.find(text[1])));
}

// Gives the cards of `list` the values of `cards`, in place (as a deal would have).
inline void SetCards(CardList& list, const std::vector<std::string_view>& cards) {
    ASSERT_EQ(list.size(), cards.size());
    for (size_t i = 0; i < cards.size(); ++i) SetCard(*list[i], cards[i]);
}

// Paytables small enough to follow by hand: Trips pays 3 to 1 on a Trip and
// better, the blind 1 to 1 on a Straight and better.
inline void UseSimplePaytables(DownloadableSettings& settings) {
    settings.TripsPaytable = OddsPaytable{};
    settings.TripsPaytable.Trip = settings.TripsPaytable.Straight = settings.TripsPaytable.Flush = 3;
    settings.TripsPaytable.FullHouse = settings.TripsPaytable.Quad = 3;
    settings.TripsPaytable.StraightFlush = settings.TripsPaytable.RoyalFlush = 3;
    settings.AntePaytable = OddsPaytable{};
    settings.AntePaytable.Straight = settings.AntePaytable.Flush = settings.AntePaytable.FullHouse = 1;
    settings.AntePaytable.Quad = settings.AntePaytable.StraightFlush = settings.AntePaytable.RoyalFlush = 1;
}

// A test runtime with a memory preference store, fresh cross-scene data and
// the game state asset, plus listeners that write what they hear into `Heard`.
class GameStateFixture : public ::testing::Test {
protected:
    GameStateFixture() {
        ResetStaticHolders();
        Store = &rt.Prefs();
    }
    ~GameStateFixture() override { ResetStaticHolders(); }

    // A listener component on its own object; its notifications are recorded as
    // "<label>state:Deal", "<label>purse:100", "<label>boost:6", "<label>score:12".
    GameStateListener& Listen(const std::string& label = "") {
        auto& object = rt.CreateObject("Listener" + label);
        object.SetActive(false);
        auto& listener = object.AddComponent<GameStateListener>();
        listener.Event = &Game;
        listener.GameStateObserver.Bind(&listener, [this, label](GameState::HandState s) {
            Heard.push_back(label + "state:" + ToString(s));
        });
        listener.PurseChangeObserver.Bind(&listener, [this, label](int32_t v) { Heard.push_back(label + "purse:" + std::to_string(v)); });
        listener.BoosterChangeObserver.Bind(&listener, [this, label](int32_t v) { Heard.push_back(label + "boost:" + std::to_string(v)); });
        listener.ScoreChangeObserver.Bind(&listener, [this, label](int32_t v) { Heard.push_back(label + "score:" + std::to_string(v)); });
        object.SetActive(true);
        return listener;
    }

    // Advances until the state is `target` (at most one round and a bit).
    void AdvanceTo(GameState::HandState target) {
        for (int i = 0; i < 12 && Game.CurrentHandState != target; ++i) Game.Raise_AdvanceToNextHandState();
        ASSERT_EQ(Game.CurrentHandState, target);
    }

    Strings TakeHeard() { return std::exchange(Heard, {}); }

    engine::TestRuntime rt{7};
    engine::MemoryPrefsStore* Store = nullptr;
    GameState& Game = rt.Assets().GetOrCreate<GameState>("GameState");
    Strings Heard;
};

} // namespace holdem::testkit

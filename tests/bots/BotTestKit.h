#pragma once
// Small helpers shared by the bot tests: cards from text, and a table whose round
// the test lays out card by card.
#include <memory>
#include <string>
#include <vector>

#include "bots/Bot_Base.h"
#include "flow/CrossSceneData.h"
#include "flow/GameState.h"
#include "flow/StaticHolders.h"
#include "rules/CardModel.h"
#include "rules/RoundData.h"
#include "tests/support/CardText.h"
#include "tests/support/TestRuntime.h"

namespace holdem::testkit {

using testing::Cards;

inline std::string Text(const CardModel& card) {
    static const char* kRanks[] = {"?", "?", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    static const char kSuits[] = {'s', 'h', 'c', 'd'};
    const int r = card.Rank_Int();
    const int s = card.Suit_Int();
    return std::string(r >= 2 && r <= 14 ? kRanks[r] : "?") + (s >= 0 && s <= 3 ? kSuits[s] : '?');
}

inline std::string Text(const CardList& cards) {
    std::string out;
    for (const CardRef& c : cards) out += (out.empty() ? "" : " ") + Text(*c);
    return out;
}

// A game in the given mode with its first round dealt; the bots' hand lists are filled
// from the round as the harness does at the deal.
class Table {
public:
    explicit Table(GameModes mode, uint64_t seed = engine::TestRuntime::kDefaultSeed) : Runtime(seed) {
        ResetStaticHolders();
        CrossSceneData::IsBotTest = true;
        CrossSceneData::GameMode = mode;
        State.Raise_NewGame();
    }
    ~Table() { ResetStaticHolders(); }

    RoundData& Round() { return State.CurrentRound(); }

    // Lays the round out: community cards, the hands (one text each) and the sleeve.
    void Lay(const std::string& community, const std::vector<std::string>& hands, const std::string& sleeve) {
        RoundData& round = Round();
        round.CommunityCards = Cards(community);
        for (size_t h = 0; h < round.PlayerHands.size(); ++h) {
            round.PlayerHands[h] = h < hands.size() ? Cards(hands[h]) : CardList{};
        }
        round.CheatCards = Cards(sleeve);
    }

    void DealTo(Bot_Base& bot) {
        bot.CheatedPlayerHands.clear();
        for (const CardList& hand : Round().PlayerHands) bot.CheatedPlayerHands.push_back(CardModel::CloneList(hand));
    }

    engine::TestRuntime Runtime;
    GameState State;
};

} // namespace holdem::testkit

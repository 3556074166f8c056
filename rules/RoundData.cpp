/*
 * Deals one round from a single shuffled deck, evaluates the hands against the house and keeps the
 * amounts staked and returned. DealDeck zeroes those totals and fills the card lists by fixed deck
 * positions; CalulateHandResults then evaluates the lists and adds each hand's stakes and score to
 * the totals, so the stakes must be in place before it runs. The bot path uses the same house hand
 * and community cards but writes into each bot instead. GetRoundScore reads the totals and comes
 * last.
 */
#include "rules/RoundData.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bots/Bot_Base.h"
#include "engine/core/Log.h"
#include "flow/CrossSceneData.h"
#include "rules/Shuffler.h"

namespace holdem {

namespace {

// Same category and a tie between them. Equal quads never tie in GetWinner (the second
// hand takes them), so for quads an equal quad rank counts as the tie.
bool IsSameStrength(const BestHand& hand, const BestHand& best) {
    if (hand.BestHandRank != best.BestHandRank) return false;
    if (hand.BestHandRank == HandRank::Quad) {
        // Only the quad rank is compared, so the same four of a kind with another kicker still
        // counts as equal.
        return !hand.Quad.empty() && !best.Quad.empty() && hand.Quad[0]->Rank == best.Quad[0]->Rank;
    }
    return HandDiscovery::GetWinner(hand, best) == WinningHand::Push;
}

} // namespace

RoundData::RoundData(const DownloadableSettings& settings) : _settings(&settings) {
    // A negative count becomes zero first; cast as it stands, it would turn into a huge size_t.
    const size_t hands = static_cast<size_t>(std::max(settings.NumPlayerHands, 0));
    HandStakes.reserve(hands);
    HandScores.reserve(hands);
    HouseHand.reserve(2);
    CommunityCards.reserve(5);
    CheatCards.reserve(static_cast<size_t>(std::max(settings.NumSleeveCards, 0)));
    PlayerHands.reserve(hands);
    for (size_t i = 0; i < hands; ++i) {
        StakesModel stakes;
        // With a minimum ante of 5, an untouched hand already stakes 10, because the blind follows
        // the ante.
        stakes.Ante = settings.MinAnte;
        HandStakes.push_back(stakes);
        HandScores.emplace_back();
        PlayerHands.emplace_back();
        PlayerHands.back().reserve(2);
    }
}

void RoundData::Reset(const DownloadableSettings& settings) {
    const size_t hands = static_cast<size_t>(std::max(settings.NumPlayerHands, 0));
    // Storage can be kept only when all three per-hand vectors already have the wanted length;
    // otherwise the record is rebuilt whole.
    if (hands != PlayerHands.size() || hands != HandStakes.size() || hands != HandScores.size()) {
        *this = RoundData(settings);
        return;
    }
    _settings = &settings;
    _staked = _returned = 0;
    Deck.clear();
    HouseHand.clear();
    // Only the inner lists are emptied: DealDeck takes the number of hands from the length of the
    // outer vector.
    for (CardList& hand : PlayerHands) hand.clear();
    CommunityCards.clear();
    CheatCards.clear();
    BestPossibleShowdownHand = BestHand();
    BestHouseHand = BestHand();
    DealerQualified = false;
    for (StakesModel& stakes : HandStakes) {
        stakes = StakesModel();
        stakes.Ante = settings.MinAnte;
    }
    for (HandScoreBreakdown& score : HandScores) score = HandScoreBreakdown();
    SecondsRemaining = 0;
}

int32_t RoundData::TimeScore() const {
    // At 2.5 points a second, 3 seconds give 7.5, which rounds to 8, while 1 second gives 2.5,
    // which rounds to 2.
    const float points = _settings->PointsPerSecondRemaining * static_cast<float>(SecondsRemaining);
    // The default rounding mode sends exact halves to the even neighbour; a bonus
    // past the 32-bit range (or no number at all) is never converted as it stands.
    const double rounded = std::nearbyint(static_cast<double>(points));
    if (std::isnan(rounded)) return 0;
    // The clamp keeps the value inside the 64-bit range, where the cast is defined, and
    // SaturateInt32 then narrows it: 1e30 becomes 4e18, then 2147483647.
    return SaturateInt32(static_cast<int64_t>(std::clamp(rounded, -4e18, 4e18)));
}

void RoundData::DealDeck() {
    _staked = _returned = 0;
    Deck = Shuffler::CreateDeck();
    Shuffler::StupidRandomShuffle(Deck);

    CommunityCards.clear();
    HouseHand.clear();
    CheatCards.clear();
    for (CardList& hand : PlayerHands) hand.clear();

    // The hand count is fixed when the record is made; the loader keeps the parameters
    // dealable, but a record never reads past its deck whatever it is given.
    const int32_t hands = static_cast<int32_t>(PlayerHands.size());
    const int32_t sleeve = std::max(_settings->NumSleeveCards, 0);
    // The 7 is five community cards plus two for the house: 3 hands and 4 sleeve cards need 7 + 6
    // + 4 = 17. The lists are already cleared here, so a refused deal leaves them empty.
    if (7 + 2 * hands + sleeve > static_cast<int32_t>(Deck.size())) {
        engine::Log::Error("RoundData.DealDeck: " + std::to_string(hands) + " hands and " + std::to_string(sleeve) +
                           " sleeve cards do not fit in one deck; nothing dealt");
        return;
    }

    const auto card = [this](int32_t position) { return Deck[static_cast<size_t>(position)]; };
    for (int32_t p = 0; p < 5; ++p) CommunityCards.push_back(card(p));
    // Hand 0 takes positions 5 and 6, hand 1 takes 7 and 8. With two hands the house gets 9 and
    // 10, and the sleeve starts at 11.
    for (int32_t k = 0; k < hands; ++k) {
        PlayerHands[static_cast<size_t>(k)].push_back(card(5 + 2 * k));
        PlayerHands[static_cast<size_t>(k)].push_back(card(6 + 2 * k));
    }
    HouseHand.push_back(card(5 + 2 * hands));
    HouseHand.push_back(card(6 + 2 * hands));
    for (int32_t p = 7 + 2 * hands; p < 7 + 2 * hands + sleeve; ++p) CheatCards.push_back(card(p));
}

void RoundData::FindBestPossibleShowdownHand() {
    // Outside Showdown the field keeps its old value; CalulateHandResults compares against it only
    // in Showdown.
    if (!CrossSceneData::IsShowdown()) return;
    BestPossibleShowdownHand = HandDiscovery::FindBestHand(PlayerHands, CheatCards, CommunityCards);
}

void RoundData::CalulateHandResults() {
    FindBestPossibleShowdownHand();
    BestHouseHand = HandDiscovery::FindBestHand(HouseHand, CommunityCards);
    DealerQualified = BestHouseHand.BestHandRank > HandRank::HighCard;

    const bool showdown = CrossSceneData::IsShowdown();
    // The vectors are public and can be resized separately, so only indexes present in all three
    // are scored.
    const size_t hands = std::min({PlayerHands.size(), HandStakes.size(), HandScores.size()});
    for (size_t i = 0; i < hands; ++i) {
        const StakesModel& stakes = HandStakes[i];
        HandScoreBreakdown& score = HandScores[i];
        _staked = SaturateInt32(int64_t{_staked} + stakes.TotalStakes());
        // GetHandResults works from BestPlayerHand and Winner, so both are filled in before it is
        // called.
        score.BestPlayerHand = HandDiscovery::FindBestHand(PlayerHands[i], CommunityCards);
        score.Winner = HandDiscovery::GetWinner(score.BestPlayerHand, BestHouseHand);
        score.SetIsBestPossibleShowdownHand(showdown && IsSameStrength(score.BestPlayerHand, BestPossibleShowdownHand));
        _returned = SaturateInt32(int64_t{_returned} + score.GetHandResults(DealerQualified, stakes, *_settings));
    }
}

void RoundData::CalulateHandResultsForBots(const std::vector<std::unique_ptr<Bot_Base>>& bots) {
    // The best possible hand is a player's statistic; the bots do not need it.
    BestHouseHand = HandDiscovery::FindBestHand(HouseHand, CommunityCards);
    DealerQualified = BestHouseHand.BestHandRank > HandRank::HighCard;

    const size_t handCount = static_cast<size_t>(std::max(_settings->NumPlayerHands, 0));
    // Most bots hold the very same card objects for a hand; each distinct list is evaluated
    // once, into the first score that needs it, and copied from there.
    std::vector<std::pair<const CardList*, const BestHand*>> evaluated;
    evaluated.reserve(handCount * 2);
    for (const auto& bot : bots) {
        if (!bot) continue;
        const size_t hands = std::min({handCount, bot->CheatedPlayerHands.size(), bot->HandStakes.size(),
                                       bot->HandScores.size()});
        for (size_t i = 0; i < hands; ++i) {
            const CardList& hand = bot->CheatedPlayerHands[i];
            const StakesModel& stakes = bot->HandStakes[i];
            HandScoreBreakdown& score = bot->HandScores[i];
            // Lists match element by element, so the same two cards in the other order are
            // evaluated again.
            const auto same = std::find_if(evaluated.begin(), evaluated.end(), [&hand](const auto& entry) {
                return std::equal(hand.begin(), hand.end(), entry.first->begin(), entry.first->end());
            });
            if (same != evaluated.end()) {
                score.BestPlayerHand = *same->second;
            } else {
                score.BestPlayerHand = HandDiscovery::FindBestHand(hand, CommunityCards);
                // Both pointers reach into the bots' own vectors. They hold because nothing in
                // this loop resizes those vectors, and each score is written only on its one
                // visit.
                evaluated.emplace_back(&hand, &score.BestPlayerHand);
            }
            score.Winner = HandDiscovery::GetWinner(score.BestPlayerHand, BestHouseHand);
            bot->Staked += stakes.TotalStakes();
            bot->Returned += score.GetHandResults(DealerQualified, stakes, *_settings);
        }
    }
}

int32_t RoundData::GetRoundScore() const {
    // With 40 staked, 60 returned and a time bonus of 12, Showdown gives 72 and the other mode
    // gives 20.
    return CrossSceneData::IsShowdown() ? SaturateInt32(int64_t{_returned} + TimeScore()) : Gain();
}

void RoundData::MakeSureOnePlayerHandWins() {
    if (PlayerHands.empty()) return;
    const BestHand house = HandDiscovery::FindBestHand(HouseHand, CommunityCards);
    int winners = 0;
    for (const CardList& hand : PlayerHands) {
        const WinningHand w = HandDiscovery::GetWinner(HandDiscovery::FindBestHand(hand, CommunityCards), house);
        if (w == WinningHand::Player || w == WinningHand::Push) ++winners;
    }
    // Every player hand lost, so the house's two cards beat hand 0's on the same community cards,
    // and swapping them reverses that result. Nothing evaluated here is stored, so this must run
    // before CalulateHandResults.
    if (winners == 0) CardModel::SwapHands(HouseHand, PlayerHands[0]);
}

} // namespace holdem

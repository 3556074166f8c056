/*
 * Checks the generated pictures and sounds directly, with no window or sound device. The picture
 * tests ask a generator for art by sprite name and look at its size, at single pixels or at a hash
 * of the whole pixmap. The sound test makes a clip for each game action and measures its samples.
 * Both kinds of art are looked up by string, so the tests also pin down which names are accepted.
 */
#include "engine/art/ArtGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/art/SoundSynth.h"
#include "flow/GameAction.h"

namespace engine::art {
namespace {

// Folds all four values of each pixel into one number by xor and multiply, wrapping at 64 bits.
// The position of a value matters, so the same values in another order normally give another
// result.
uint64_t Fingerprint(const Pixmap& p) {
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < p.Width() * p.Height() * 4; ++i) h = (h ^ p.Data()[i]) * 1099511628211ull;
    return h;
}

TEST(ArtGeneratorTest, EverySpriteNameTheScenesUseIsPaintedAtTheAskedSize) {
    std::vector<std::string> names{"card/front/0", "card/front/1", "ui/felt", "ui/door/left", "ui/door/right",
                                   "ui/button", "ui/panel", "ui/round", "ui/logo", "chip/1", "chip/25", "chip/1000"};
    // With six backs the list comes to 87 names: 12 fixed, 6 backs, 4 suits, 52 faces and 13
    // ranks.
    for (int i = 0; i < ArtGenerator::CardBackCount; ++i) names.push_back("card/back/" + std::to_string(i));
    const char* ranks[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"};
    for (const char* suit : {"s", "h", "c", "d"}) {
        names.push_back(std::string("card/suit/") + suit);
        for (const char* rank : ranks) names.push_back(std::string("card/face/") + suit + "_" + rank);
    }
    for (const char* rank : ranks) names.push_back(std::string("card/rank/") + rank);

    const ArtGenerator art; // no glyphs: shapes only, as headless
    for (const std::string& name : names) {
        ASSERT_TRUE(ArtGenerator::IsKnown(name)) << name;
        const auto p = art.Generate(name, 90, 126);
        // Stops the test here, because the lines below dereference the optional.
        ASSERT_TRUE(p.has_value()) << name;
        EXPECT_EQ(p->Width(), 90);
        EXPECT_EQ(p->Height(), 126);
    }
}

TEST(ArtGeneratorTest, MalformedNamesAreLeftToTheWindowsFill) {
    // Near misses: one past the last back, ranks that do not exist, an unknown suit, a missing
    // underscore, a missing rank or number, and a number with a trailing letter.
    for (const char* name : {"card/back/6", "card/back/", "card/rank/1", "card/rank/11", "card/face/x_2",
                             "card/face/h10", "card/face/h_", "chip/", "chip/12a", "ui/nothing", ""}) {
        EXPECT_FALSE(ArtGenerator::IsKnown(name)) << name;
        EXPECT_FALSE(ArtGenerator().Generate(name, 10, 10).has_value()) << name;
    }
    // A known name still yields nothing when a side is zero.
    EXPECT_FALSE(ArtGenerator().Generate("ui/felt", 0, 10).has_value());
}

TEST(ArtGeneratorTest, SixDistinctBacksAndPipsInTheirSuitsColour) {
    const ArtGenerator art;
    std::set<uint64_t> backs;
    for (int i = 0; i < ArtGenerator::CardBackCount; ++i)
        backs.insert(Fingerprint(*art.Generate("card/back/" + std::to_string(i), 100, 140)));
    EXPECT_EQ(backs.size(), 6u);

    // The middle pip of the five of diamonds, red; of the five of clubs, black; the corner between is clear.
    const Pixmap diamonds = *art.Generate("card/face/d_5", 100, 140);
    const Pixmap clubs = *art.Generate("card/face/c_5", 100, 140);
    const Rgba red = diamonds.Get(50, 70), black = clubs.Get(50, 70);
    EXPECT_GT(red.r, 0.6f);
    EXPECT_LT(red.g, 0.2f);
    EXPECT_LT(black.r + black.g + black.b, 0.5f);
    // A clear pixel could also have colour sums near zero, so the alpha shows that black ink was
    // really painted.
    EXPECT_GT(black.a, 0.9f);
    // The face art is clear away from its pips, which lets the card body drawn beneath it show
    // through.
    EXPECT_LT(diamonds.Get(8, 70).a, 0.01f);
    // Five pips: a pip at each corner of the pip area, none between the upper two.
    EXPECT_GT(diamonds.Get(31, 25).a, 0.9f);
    EXPECT_LT(diamonds.Get(50, 25).a, 0.01f);
}

TEST(SoundSynthTest, EveryActionHasAnAudibleClipAndTheThreeTracksLoopForSeconds) {
    // Holds distinct lengths, so two tracks of equal length would count as one and fail the check
    // at the end.
    std::set<size_t> musicLengths;
    for (int32_t i = 0; i < holdem::GameActionCount; ++i) {
        const std::string name = holdem::ToString(static_cast<holdem::GameAction>(i));
        const std::vector<float> s = SoundSynth::Make(name, 22050);
        ASSERT_FALSE(s.empty()) << name;
        float peak = 0.0f;
        for (float v : s) {
            // Checked before the peak is taken: std::max would keep the old peak when compared
            // with a NaN and so hide it.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.2f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        if (SoundSynth::IsMusic(name)) {
            // At 22050 samples a second this is more than 110250 samples for music; other clips
            // must stay under 66150, three seconds.
            EXPECT_GT(s.size(), 22050u * 5) << name;
            musicLengths.insert(s.size());
        } else {
            EXPECT_LT(s.size(), 22050u * 3) << name;
        }
    }
    EXPECT_EQ(musicLengths.size(), 3u) << "three different tracks";
}

} // namespace
} // namespace engine::art

/*
 * Checks how numbers become display text: grouping by commas, shortening to millions, and patterns
 * in which 0 forces a digit and # shows one only if needed. Most cases sit on an edge, such as the
 * limits of the integer types, values that round up to a new digit, and values that are not
 * finite.
 */
#include "framework/ui/FormatNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace holdem {
namespace {

// The sign does not count towards a group, so -999 gets no comma. The minimum of a signed type has
// no positive counterpart in that type, so simply negating it before grouping would overflow.
TEST(FormatNumberTest, AddCommasGroupsByThreeWithLeadingMinus) {
    EXPECT_EQ(FormatNumber::AddCommas(0), "0");
    EXPECT_EQ(FormatNumber::AddCommas(999), "999");
    EXPECT_EQ(FormatNumber::AddCommas(1000), "1,000");
    EXPECT_EQ(FormatNumber::AddCommas(-1234), "-1,234");
    EXPECT_EQ(FormatNumber::AddCommas(-999), "-999");
    EXPECT_EQ(FormatNumber::AddCommas(1234567), "1,234,567");
    EXPECT_EQ(FormatNumber::AddCommas(std::numeric_limits<int32_t>::min()), "-2,147,483,648");
    EXPECT_EQ(FormatNumber::AddCommas(int64_t{-100000}), "-100,000");
    EXPECT_EQ(FormatNumber::AddCommas(std::numeric_limits<int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber::AddCommas(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615");
}

// Digits are cut, not rounded: 1'999'999 with 3 decimals stays 1.999M, where rounding would reach
// 2M. Numbers below a million, negative ones included, get commas only, and whole millions are
// grouped too, as in 1,234M.
TEST(FormatNumberTest, TruncateOver1MillionCutsDecimalsOff) {
    struct Case {
        int32_t Num;
        int32_t Decimals;
        const char* Expected;
    };
    const Case cases[] = {
        {999'999, 2, "999,999"},       {-5'000'000, 2, "-5,000,000"}, {1'000'000, 2, "1M"},
        {1'234'567, 3, "1.234M"},      {1'000'000, 3, "1.0M"},        {1'999'999, 3, "1.999M"},
        {12'345'678, 2, "12.34M"},     {1'500'000, 2, "1.5M"},        {99'999'999, 2, "99.99M"},
        {123'456'789, 1, "123.4M"},    {12'345'678, 3, "12M"},        {1'234'567'890, 2, "1,234M"},
        {2'147'483'647, 1, "2,147M"},  {5'000'000, 0, "5M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber::TruncateOver1Million(c.Num, c.Decimals), c.Expected) << c.Num << " / " << c.Decimals;
    }
    // The decimals argument is optional; a round million then shows no fraction.
    EXPECT_EQ(FormatNumber::TruncateOver1Million(1'000'000), "1M");
}

// With 00 a single digit is padded, and the minus is not part of the width: -3 gives -03. With ##
// a zero has no digit to show, so the text is empty.
TEST(FormatNumberTest, IntegerPatternsPadAndDropAsTheTimerTextsNeed) {
    EXPECT_EQ(FormatNumber::Pattern(0, "#0"), "0");
    EXPECT_EQ(FormatNumber::Pattern(4, "#0"), "4");
    EXPECT_EQ(FormatNumber::Pattern(45, "#0"), "45");
    EXPECT_EQ(FormatNumber::Pattern(5, "00"), "05");
    EXPECT_EQ(FormatNumber::Pattern(0, "00"), "00");
    EXPECT_EQ(FormatNumber::Pattern(123, "00"), "123");
    EXPECT_EQ(FormatNumber::Pattern(0, "##"), "");
    EXPECT_EQ(FormatNumber::Pattern(7, "##"), "7");
    EXPECT_EQ(FormatNumber::Pattern(-3, "00"), "-03");
    EXPECT_EQ(FormatNumber::Pattern(int64_t{-9}, "#0"), "-9");
    EXPECT_EQ(FormatNumber::Pattern(2, "0.0#"), "2.0");
}

// Halves go away from zero: 0.125 becomes 0.13. As a double, 0.995 lies slightly below its decimal
// value, yet it must round up to 1.0. A value that rounds to zero loses its minus, as -0.004 does,
// and 1e20 is beyond 64-bit integers, so its whole part cannot pass through one.
TEST(FormatNumberTest, DecimalPatternsRoundOnTheShownDigits) {
    struct Case {
        double Value;
        const char* Pattern;
        const char* Expected;
    };
    const Case cases[] = {
        {0.0, "0.0#", "0.0"},           {0.5, "0.0#", "0.5"},          {0.125, "0.0#", "0.13"},
        {2.0 / 3.0, "0.0#", "0.67"},    {0.995, "0.0#", "1.0"},        {1.0, "0.0#", "1.0"},
        {0.004, "0.0#", "0.0"},         {-0.004, "0.0#", "0.0"},       {-1.25, "0.0#", "-1.25"},
        {0.5, "#.0##", ".5"},           {1.2345, "#.0##", "1.235"},    {9.9999, "#.0##", "10.0"},
        {12.0, "##.##", "12"},          {0.0, "##.##", ""},            {123.45, "###.#", "123.5"},
        {1e20, "#0", "100000000000000000000"},                         {0.0001, "0.####", "0.0001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber::Pattern(c.Value, c.Pattern), c.Expected) << c.Value << " with " << c.Pattern;
    }
    // The win ratio is a float; its binary value must not leak into the text.
    EXPECT_EQ(FormatNumber::Pattern(static_cast<double>(0.35f), "0.0#"), "0.35");
}

TEST(FormatNumberTest, UnknownPatternOrNonFiniteValueStillGivesReadableText) {
    // An unknown pattern falls back to the plain number, with no padding to two decimals.
    EXPECT_EQ(FormatNumber::Pattern(1.5, "n2"), "1.5");
    EXPECT_EQ(FormatNumber::Pattern(std::numeric_limits<double>::quiet_NaN(), "0.0#"), "NaN");
    EXPECT_EQ(FormatNumber::Pattern(-std::numeric_limits<double>::infinity(), "0.0#"), "-Infinity");
}

} // namespace
} // namespace holdem

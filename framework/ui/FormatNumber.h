#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace holdem {

// The game's one number formatter, English separators. Every amount on screen
// goes through AddCommas; the few custom patterns the views use ("#0", "00",
// "##", "0.0#", "#.0##", "##.##", "###.#") go through Pattern.
class FormatNumber {
public:
    // Digits grouped by three with ",", a leading "-" for negatives ("{0:n0}").
    static std::string AddCommas(int32_t num);
    static std::string AddCommas(int64_t num);
    static std::string AddCommas(uint64_t num);

    // Amounts of a million and more as millions with a few decimals, cut off
    // rather than rounded: 1,234,567 with 3 gives "1.234M".
    static std::string TruncateOver1Million(int32_t num, int32_t decimalPoints = 2);

    // A custom numeric pattern of "0" (required digit) and "#" (optional digit)
    // with at most one ".": the integer part shows at least as many digits as
    // it has "0"s ("##" shows nothing for 0, "#0" at least one digit, "00" at
    // least two); the fraction shows at least as many decimals as it has "0"s
    // and at most as many as it has places, rounded half away from zero. No
    // group separators. A pattern with any other character gives the value in
    // plain decimal, as "#0.##########" would.
    static std::string Pattern(int32_t value, std::string_view pattern);
    static std::string Pattern(int64_t value, std::string_view pattern);
    static std::string Pattern(double value, std::string_view pattern);
};

} // namespace holdem

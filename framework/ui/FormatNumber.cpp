/*
 * Turns numbers into display text by working on strings of decimal digits. Whole amounts go
 * through Magnitude and GroupDigits. For patterned values Parse reads the pattern into digit
 * counts, and Assemble trims or pads the integer and fraction digits to fit them and decides on
 * the sign. TruncateOver1Million cuts the amount with integer division first and leaves the
 * writing to Pattern.
 */
#include "framework/ui/FormatNumber.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace holdem {
namespace {

std::string GroupDigits(uint64_t magnitude, bool negative) {
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out.push_back('-');
    // Length of the first group, 1 to 3. For 1234567 it is 1, so commas go in before indexes 1 and
    // 4: 1,234,567.
    const size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

uint64_t Magnitude(int64_t value) {
    // Negating INT64_MIN overflows; go through the unsigned type instead.
    return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The defaults serve a pattern that Parse cannot read; a readable one is counted up from zeros.
struct ParsedPattern {
    int32_t MinInt = 1;
    int32_t MinFrac = 0;
    int32_t MaxFrac = 10;
};

ParsedPattern Parse(std::string_view pattern) {
    ParsedPattern p{0, 0, 0};
    bool inFraction = false;
    for (char c : pattern) {
        if (c == '.' && !inFraction) {
            inFraction = true;
        } else if (c == '0' || c == '#') {
            if (inFraction) {
                ++p.MaxFrac;
                // The last "0" sets the minimum, even after a "#": "0.0#" gives 1 to 2 decimals,
                // "0.#0" exactly 2.
                if (c == '0') p.MinFrac = p.MaxFrac;
            } else if (c == '0') {
                ++p.MinInt;
            }
        } else {
            // A second "." ends up here too.
            return ParsedPattern{};
        }
    }
    return p;
}

// Integer digits without leading zeros, padded to `minInt`; the fraction with
// trailing zeros dropped down to `minFrac`.
std::string Assemble(std::string intDigits, std::string fracDigits, const ParsedPattern& p, bool negative) {
    // Zero loses its only digit here, and the padding decides what returns: "#0" restores "0",
    // "##" leaves nothing.
    size_t firstNonZero = intDigits.find_first_not_of('0');
    intDigits.erase(0, firstNonZero == std::string::npos ? intDigits.size() : firstNonZero);
    if (intDigits.size() < static_cast<size_t>(p.MinInt)) {
        intDigits.insert(0, static_cast<size_t>(p.MinInt) - intDigits.size(), '0');
    }
    while (fracDigits.size() > static_cast<size_t>(p.MinFrac) && fracDigits.back() == '0') fracDigits.pop_back();
    if (fracDigits.size() < static_cast<size_t>(p.MinFrac)) {
        fracDigits.append(static_cast<size_t>(p.MinFrac) - fracDigits.size(), '0');
    }
    // Looks at the digits left after rounding, so -0.001 with "0.0#" gives "0.0" without a minus.
    const bool anyDigit = intDigits.find_first_not_of('0') != std::string::npos ||
                          fracDigits.find_first_not_of('0') != std::string::npos;
    std::string out = negative && anyDigit ? "-" : "";
    out += intDigits;
    if (!fracDigits.empty()) out += "." + fracDigits;
    return out;
}

} // namespace

std::string FormatNumber::AddCommas(int32_t num) { return AddCommas(static_cast<int64_t>(num)); }
std::string FormatNumber::AddCommas(int64_t num) { return GroupDigits(Magnitude(num), num < 0); }
std::string FormatNumber::AddCommas(uint64_t num) { return GroupDigits(num, false); }

std::string FormatNumber::TruncateOver1Million(int32_t num, int32_t decimalPoints) {
    // Negative amounts leave here as well, so the arithmetic below sees only positive ones.
    if (num < 1'000'000) return AddCommas(num);
    // Each decimal count has its own upper limit, and any other pairing falls through to whole
    // millions: 12,345,678 gives "12.34M" with 2 but "12M" with 3.
    const int32_t millions = num / 1'000'000;
    const int32_t rest = num % 1'000'000;
    // The kept decimals are cut off, never rounded up into the next digit.
    if (num <= 9'999'999 && decimalPoints == 3) {
        // For 9,999,999 this is 9 + 0.999. The float is only close to 9.999, and rounding to three
        // places in Pattern restores it, giving "9.999M".
        const float value = static_cast<float>(millions) + static_cast<float>(rest / 1000) / 1000.0f;
        return Pattern(static_cast<double>(value), "#.0##") + "M";
    }
    if (num <= 99'999'999 && decimalPoints == 2) {
        const float value = static_cast<float>(millions) + static_cast<float>(rest / 10000) / 100.0f;
        return Pattern(static_cast<double>(value), "##.##") + "M";
    }
    if (num <= 999'999'999 && decimalPoints == 1) {
        const float value = static_cast<float>(millions) + static_cast<float>(rest / 100000) / 10.0f;
        return Pattern(static_cast<double>(value), "###.#") + "M";
    }
    return AddCommas(millions) + "M";
}

std::string FormatNumber::Pattern(int32_t value, std::string_view pattern) {
    return Pattern(static_cast<int64_t>(value), pattern);
}

std::string FormatNumber::Pattern(int64_t value, std::string_view pattern) {
    return Assemble(std::to_string(Magnitude(value)), "", Parse(pattern), value < 0);
}

std::string FormatNumber::Pattern(double value, std::string_view pattern) {
    // These must leave first: their printed form has no exponent, and the loop below stops only at
    // an "e".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const ParsedPattern p = Parse(pattern);

    // Fifteen significant digits, as a double is shown, then decimal rounding
    // on those digits, so 0.125 with "0.0#" gives 0.13 and not a binary 0.12.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string mantissa;
    const char* c = buf;
    // 1234.5 prints as 1.23450000000000e+03, which leaves the digits 123450000000000 and an
    // exponent of 3.
    for (; *c != 'e'; ++c) {
        if (*c != '.') mantissa.push_back(*c);
    }
    const int exponent = std::atoi(c + 1);

    std::string digits;
    size_t point = 0;
    // Below one, zeros go in front and the point stays at 0: 0.05 has exponent -2, so one zero is
    // added and the digits start 05.
    if (exponent + 1 <= 0) {
        digits = std::string(static_cast<size_t>(-(exponent + 1)), '0') + mantissa;
        point = 0;
    } else {
        digits = mantissa;
        point = static_cast<size_t>(exponent + 1);
        if (digits.size() < point) digits.append(point - digits.size(), '0');
    }

    const size_t cut = point + static_cast<size_t>(p.MaxFrac);
    if (digits.size() > cut) {
        const bool roundUp = digits[cut] >= '5';
        digits.resize(cut);
        if (roundUp) {
            size_t i = cut;
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            // The carry ran through every digit. 9.996 with "0.0#" keeps 999, which turns to 000
            // and then 1000 with the point at 2, giving "10.0".
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    }
    // The digits are at least as long as the integer part here, which substr needs: short ones
    // were padded, and the cut is not before the point.
    return Assemble(digits.substr(0, point), digits.substr(point), p, value < 0);
}

} // namespace holdem

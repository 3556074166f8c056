/*
 * Decides whether one dotted version is older than another. Evaluate first turns away versions
 * that IsComparable rejects and only then lets Compare walk both strings. NextPart feeds both
 * walks, cutting one part at a time and keeping its place in the caller's `rest` and `exhausted`.
 */
#include "services/remote/VersionCheck.h"

#include <algorithm>

namespace holdem {

namespace {

// The part of `version` before the next '.', advancing `rest` past it. An exhausted version yields "0".
std::string_view NextPart(std::string_view& rest, bool& exhausted) {
    if (exhausted) return "0";
    const auto dot = rest.find('.');
    const auto part = rest.substr(0, dot);
    // The flag is set as the last part is handed out, so "1.2" yields 1, 2 and from then on "0".
    // "1." yields 1 and then an empty part, which IsNumber rejects.
    if (dot == std::string_view::npos) {
        exhausted = true;
    } else {
        rest.remove_prefix(dot + 1);
    }
    return part;
}

bool IsNumber(std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Compares two runs of decimal digits by value, whatever their length: no conversion, so no overflow.
int CompareNumbers(std::string_view a, std::string_view b) {
    const auto strip = [](std::string_view s) {
        const auto first = s.find_first_not_of('0');
        return first == std::string_view::npos ? std::string_view{} : s.substr(first);
    };
    a = strip(a);
    b = strip(b);
    // With leading zeros gone, the longer run is the larger number: 10 beats 9 by length alone,
    // and 007 equals 7.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

} // namespace

bool VersionCheck::IsComparable(std::string_view version) {
    if (version.empty()) return false;
    bool exhausted = false;
    while (!exhausted) {
        if (!IsNumber(NextPart(version, exhausted))) return false;
    }
    return true;
}

int VersionCheck::Compare(std::string_view a, std::string_view b) {
    bool aDone = false;
    bool bDone = false;
    // Goes on until both versions are used up: 1.2 against 1.2.1 compares 0 with 1 in the third
    // round and answers -1.
    while (!aDone || !bDone) {
        const int order = CompareNumbers(NextPart(a, aDone), NextPart(b, bDone));
        if (order != 0) return order;
    }
    return 0;
}

VersionCheck::Result VersionCheck::Evaluate(std::string_view appVersion, std::string_view minVersion) {
    if (!IsComparable(appVersion) || !IsComparable(minVersion)) return Result::NotAvailable;
    return Compare(appVersion, minVersion) < 0 ? Result::UpdateRequired : Result::UpToDate;
}

} // namespace holdem

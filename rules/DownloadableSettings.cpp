/*
 * Fills the game's settings from JSON text and lets match data override the time, refusing values
 * outside fixed ranges. Loading runs from LoadFromAsset through LoadFromFile to LoadFromJsonText,
 * which resets the object, parses the text and hands an AssetReader to Fields. The same Fields
 * walk drives UpperBoundWriter and BoundsChecker, and these visitors take their limits from
 * RangeOf, so loader and checks agree. A refused member is logged and keeps its default while the
 * rest still load. ApplyMatchInfo has to run after loading, because a load resets TimeAllotment;
 * PlayerId survives the reset.
 */
#include "rules/DownloadableSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetLocator.h"
#include "flow/CrossSceneData.h"

namespace holdem {

namespace {

using Json = nlohmann::json;
using engine::Log;

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of white space gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Decimal 32-bit integer with optional sign and surrounding white space.
bool ParseInt32(std::string_view text, int32_t& out, std::string& failure) {
    std::string_view s = Trim(text);
    // One sign at most: "+5" reads as 5, "+-5" is no number.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    // The 64-bit target lets a number such as 3000000000 parse fully, so it is reported as too
    // large for 32 bits and not as malformed.
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" is caught by comparing
    // `end` with the end of the text. A number too big even for 64 bits is consumed to its last
    // digit and falls through to the size check below.
    if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size()) {
        failure = "\"" + std::string(text) + "\" is not a whole number";
        return false;
    }
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        failure = "\"" + std::string(text) + "\" does not fit in 32 bits";
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

// Folds ASCII letters only and ignores the locale; other bytes must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Stream formatting gives 0.25 as "0.25", where std::to_string would give "0.250000".
std::string FloatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The range each parameter may take. The upper bounds are what a real table
// could use; they keep the state machine from reserving absurd numbers of
// rounds, and the scoring is tested with every parameter at them. The asset's
// "_limits" note lists them for the designers.
struct Range {
    // A view, not a copy: the ranges RangeOf builds itself point at the name the caller passed in.
    std::string_view name;
    // Both ends are inclusive. A double holds any 32-bit integer exactly, so one type serves whole
    // and fractional parameters.
    double min;
    double max;
};
// Entries are matched by exact spelling with the names passed in Fields,
// "BosterExcessMatchScoreMultiplier" included. A name that matches no entry silently gets the wide
// fallback range of RangeOf.
constexpr Range kRanges[] = {
    {"TimeAllotment", 0, 3600},                // seconds: an hour's match
    {"RoundTime", 0, 600},                     // seconds: ten minutes a round
    {"NumRoundsPerMatch", 1, 100},
    {"NumPlayerHands", 1, 3},                  // the table seats three hands
    {"NumSleeveCards", 0, 5},                  // the sleeve lays out 0, 1, 2, 3 or 5 cards
    {"PurseStart", 0, 100000000},
    {"MinAnte", 0, 1000000},
    {"PointsPerSecondRemaining", 0, 100},
    {"BoosterStartAmount", 0, 1000},
    {"BoosterRebuyAmount", 0, 1000},
    {"BoosterHandMultiplier", 0, 100},
    {"BosterExcessMatchScoreMultiplier", 0, 100},
    {"BoosterMinTripStakes", 0, 1000},
    {"BoosterMinAnteStakes", 0, 1000},
};
constexpr double kMaxOdds = 1000;  // N to 1, every paytable
// A hole inside the 0 to 5 range of NumSleeveCards. A range cannot express it, so AssetReader and
// BoundsChecker each test for it separately.
constexpr int32_t kNoSleeveLayout = 4;
// Comes to 16777216 bytes; a file of exactly this size is still read.
constexpr uintmax_t kMaxAssetBytes = 16u * 1024u * 1024u;

// `prefix` is empty for the top level and "Table." inside a paytable.
Range RangeOf(std::string_view prefix, std::string_view name) {
    // Paytable members share one range and are never looked up by name, so one that happened to be
    // called like a top-level parameter would not pick up its limits.
    if (!prefix.empty()) return {name, 0, kMaxOdds};
    for (const Range& r : kRanges)
        if (r.name == name) return r;
    return {name, 0, static_cast<double>(std::numeric_limits<int32_t>::max())};
}

// Fifteen digits print the PurseStart limit as 100000000; the stream's default of six would turn
// it into 1e+08.
std::string Limit(double v) {
    std::ostringstream out;
    out.precision(15);
    out << v;
    return out.str();
}

// Fills one settings object from a parsed asset, field by field.
class AssetReader {
public:
    // Only a reference to `object` is kept, so the parsed document must outlive the reader.
    AssetReader(const Json& object, std::string prefix, std::string source)
        : _object(object), _prefix(std::move(prefix)), _source(std::move(source)) {}

    // The field is assigned on the last line alone, so an early return leaves the default in
    // place, and that default is what the messages quote.
    void operator()(const char* name, int32_t& field) {
        const Json* value = Find(name, std::to_string(field));
        if (value == nullptr) return;
        const Range range = RangeOf(_prefix, name);
        // The test is on how the number was written: 60 is accepted, while 60.0 parses as a float
        // and is refused.
        if (!value->is_number_integer()) {
            WrongType(name, "a whole number", std::to_string(field));
            return;
        }
        // A whole number past 64 bits reads as a float and was refused as the wrong
        // type; anything else is compared with the bound before it is narrowed.
        const bool aboveBound = value->is_number_unsigned()
                                    ? value->get<uint64_t>() > static_cast<uint64_t>(range.max)
                                    : value->get<int64_t>() > static_cast<int64_t>(range.max);
        if (aboveBound) {
            AboveBound(name, *value, range, std::to_string(field));
            return;
        }
        // The value is now known to be no larger than the upper bound, so even one stored as
        // unsigned fits in 64 signed bits.
        const int64_t v = value->get<int64_t>();
        if (v < static_cast<int64_t>(range.min)) {
            Log::Error(_source + ": " + _prefix + name + " = " + value->dump() + " is out of range (at least " +
                       Limit(range.min) + "); using the default " + std::to_string(field));
            return;
        }
        // The empty prefix limits this test to the top-level parameter.
        if (_prefix.empty() && std::string_view(name) == "NumSleeveCards" && v == kNoSleeveLayout) {
            Log::Warning(_source + ": NumSleeveCards = 4 has no sleeve layout (0, 1, 2, 3 or 5 cards); using the default " +
                         std::to_string(field));
            return;
        }
        field = static_cast<int32_t>(v);
    }

    void operator()(const char* name, float& field) {
        const Json* value = Find(name, FloatText(field));
        if (value == nullptr) return;
        // Whole numbers pass as well, so 1 is as good as 1.0 for a float field.
        if (!value->is_number()) {
            WrongType(name, "a number", FloatText(field));
            return;
        }
        const Range range = RangeOf(_prefix, name);
        // Compared as a double, so rounding to float cannot move a value across a bound before the
        // test.
        const double v = value->get<double>();
        if (!std::isfinite(v) || v < range.min) {
            Log::Error(_source + ": " + _prefix + name + " = " + value->dump() + " is out of range (at least " +
                       Limit(range.min) + "); using the default " + FloatText(field));
            return;
        }
        if (v > range.max) {
            AboveBound(name, *value, range, FloatText(field));
            return;
        }
        field = static_cast<float>(v);
    }

    void operator()(const char* name, bool& field) {
        const Json* value = Find(name, field ? "true" : "false");
        if (value == nullptr) return;
        // No conversion is attempted: 0, 1 and "true" in quotes are refused.
        if (!value->is_boolean()) {
            WrongType(name, "true or false", field ? "true" : "false");
            return;
        }
        field = value->get<bool>();
    }

    // A paytable is read by a second reader over the nested object. Its longer prefix does two
    // jobs: messages name the member as "AntePaytable." plus its name, and RangeOf switches to the
    // odds range. A missing table gives one warning, not one for each of its members.
    void operator()(const char* name, OddsPaytable& table) {
        const Json* value = Find(name, "odds");
        if (value == nullptr) return;
        if (!value->is_object()) {
            WrongType(name, "an object of odds", "its values");
            return;
        }
        AssetReader inner(*value, _prefix + name + ".", _source);
        table.Fields(inner);
    }

private:
    // A missing member keeps its default, but never silently: a file without
    // its paytables would pay nothing.
    const Json* Find(const char* name, const std::string& kept) const {
        // The pointer returned refers into the parsed document. A member present with the value
        // null counts as found and is then reported as the wrong type.
        const auto it = _object.find(name);
        if (it == _object.end()) {
            Log::Warning(_source + ": " + _prefix + name + " is missing; keeping the default " + kept);
            return nullptr;
        }
        return &*it;
    }

    void AboveBound(const char* name, const Json& value, const Range& range, const std::string& kept) const {
        Log::Warning(_source + ": " + _prefix + name + " = " + value.dump() + " is above its limit of " +
                     Limit(range.max) + "; using the default " + kept);
    }

    void WrongType(const char* name, const char* expected, const std::string& kept) const {
        Log::Warning(_source + ": " + _prefix + name + " should be " + expected + "; keeping " + kept);
    }

    const Json& _object;
    std::string _prefix;
    std::string _source;
};

// Puts every number at its upper bound.
class UpperBoundWriter {
public:
    explicit UpperBoundWriter(std::string prefix = "") : _prefix(std::move(prefix)) {}
    // For NumSleeveCards this writes 5, which has a layout, so the result also passes
    // BoundsChecker.
    void operator()(const char* name, int32_t& field) { field = static_cast<int32_t>(RangeOf(_prefix, name).max); }
    void operator()(const char* name, float& field) { field = static_cast<float>(RangeOf(_prefix, name).max); }
    // A flag has no bound and keeps the value it had.
    void operator()(const char*, bool&) {}
    void operator()(const char* name, OddsPaytable& table) {
        UpperBoundWriter inner(_prefix + name + ".");
        table.Fields(inner);
    }

private:
    std::string _prefix;
};

// Finds the first number outside its range.
class BoundsChecker {
public:
    explicit BoundsChecker(std::string prefix = "") : _prefix(std::move(prefix)) {}
    void operator()(const char* name, int32_t& field) {
        Check(name, static_cast<double>(field));
        if (_prefix.empty() && std::string_view(name) == "NumSleeveCards" && field == kNoSleeveLayout) Fail(name);
    }
    void operator()(const char* name, float& field) { Check(name, static_cast<double>(field)); }
    void operator()(const char*, bool&) {}
    void operator()(const char* name, OddsPaytable& table) {
        BoundsChecker inner(_prefix + name + ".");
        table.Fields(inner);
        // The nested finding is taken over only when nothing earlier failed, which keeps the first
        // fault in declaration order.
        if (!inner.Outside.empty() && Outside.empty()) Outside = inner.Outside;
    }
    // Stays empty while everything visited is in range, otherwise holds the full name with its
    // table prefix.
    std::string Outside;

private:
    void Check(const char* name, double v) {
        const Range r = RangeOf(_prefix, name);
        // Written as a negated "inside" test so that NaN, for which both comparisons are false,
        // counts as outside.
        if (!(v >= r.min && v <= r.max)) Fail(name);
    }
    void Fail(const char* name) {
        if (Outside.empty()) Outside = _prefix + name;
    }
    std::string _prefix;
};

// Parses `text`, warning once for each key an object gives twice (the parser
// keeps the last value).
Json ParseWarningDuplicates(std::string_view text, const std::string& source) {
    // One entry per object still open. Keys are remembered per object, so two paytables may use
    // the same member names without a warning.
    struct Level {
        std::string path;
        std::set<std::string> keys;
    };
    std::vector<Level> levels;
    std::string lastKey;
    const Json::parser_callback_t watch = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            // The key read just before an object opens is that object's name: after "AntePaytable"
            // the new path is "AntePaytable.". The root has no enclosing level and gets an empty
            // path.
            levels.push_back({levels.empty() ? std::string() : levels.back().path + lastKey + ".", {}});
            break;
        case Json::parse_event_t::object_end:
            if (!levels.empty()) levels.pop_back();
            break;
        case Json::parse_event_t::key:
            if (parsed.is_string()) {
                lastKey = parsed.get<std::string>();
                if (!levels.empty() && !levels.back().keys.insert(lastKey).second)
                    Log::Warning(source + ": " + levels.back().path + lastKey + " is given twice; the last one counts");
            }
            break;
        default: break;
        }
        // Returning false would make the parser discard the element; the callback only observes.
        return true;
    };
    // Syntax errors leave here as exceptions and are caught in LoadFromJsonText.
    return Json::parse(text.begin(), text.end(), watch);
}

} // namespace

void DownloadableSettings::ApplyMatchInfo() {
    if (!CrossSceneData::MatchInfo) return;
    // The match info is outside input: nothing in reading it may escape.
    try {
        const platform::MatchInfo& matchInfo = *CrossSceneData::MatchInfo;

        // The first player marked as current decides. If that player has no id, the earlier
        // PlayerId stays.
        for (const platform::MatchPlayer& player : matchInfo.Players) {
            if (player.IsCurrentPlayer) {
                if (player.Id) PlayerId = *player.Id;
                break;
            }
        }

        PrintTest_GameParams();

        // Doubles as the success flag: it stays empty when the parameter is absent or parses.
        std::string failure;
        // The current value is the fallback, so an absent parameter ends up writing TimeAllotment
        // back unchanged.
        const int32_t time = GetMatchInt(matchInfo, "TimeAllotment", TimeAllotment, &failure);
        if (failure.empty() && time < 0) failure = "TimeAllotment " + std::to_string(time) + " is negative";
        if (!failure.empty()) {
            Log::Error("Error parsing matchInfo: " + failure +
                       "\n  at DownloadableSettings::ApplyMatchInfo (TimeAllotment)");
            return;
        }
        const Range range = RangeOf("", "TimeAllotment");
        // With the limit of 3600, a time of 3600 is taken, while 3601 is refused outright and not
        // cut down to the limit.
        if (time > range.max) {
            Log::Warning("MatchInfo TimeAllotment = " + std::to_string(time) + " is above its limit of " +
                         Limit(range.max) + "; keeping " + std::to_string(TimeAllotment));
            return;
        }
        TimeAllotment = time;
    } catch (const std::exception& e) {
        Log::Error(std::string("Error parsing matchInfo: ") + e.what() + "\n  at DownloadableSettings::ApplyMatchInfo");
    }
}

// An absent key and a malformed value return the same default; only `failure` tells them apart. It
// is not cleared on success, so callers should pass an empty string.
int32_t DownloadableSettings::GetMatchInt(const platform::MatchInfo& matchInfo, std::string_view key,
                                          int32_t defaultValue, std::string* failure) {
    const std::string* text = matchInfo.FindGameParam(key);
    if (text == nullptr) return defaultValue;
    int32_t value = 0;
    std::string why;
    if (!ParseInt32(*text, value, why)) {
        if (failure != nullptr) *failure = why;
        return defaultValue;
    }
    Log::Warning("MatchInfo found key: " + std::string(key) + " = " + std::to_string(value));
    return value;
}

bool DownloadableSettings::GetMatchBool(const platform::MatchInfo& matchInfo, std::string_view key, bool defaultValue,
                                        std::string* failure) {
    const std::string* text = matchInfo.FindGameParam(key);
    if (text == nullptr) return defaultValue;
    // Surrounding white space is dropped, so " TRUE " is accepted; "1" and "yes" are not.
    const std::string_view s = Trim(*text);
    bool value;
    if (EqualsIgnoreCase(s, "true")) {
        value = true;
    } else if (EqualsIgnoreCase(s, "false")) {
        value = false;
    } else {
        if (failure != nullptr) *failure = "\"" + *text + "\" is not True or False";
        return defaultValue;
    }
    Log::Warning("MatchInfo found key: " + std::string(key) + " = " + (value ? "True" : "False"));
    return value;
}

void DownloadableSettings::PrintTest_GameParams() const {
    if (!CrossSceneData::MatchInfo) return;
    const auto& params = CrossSceneData::MatchInfo->GameParams;
    Log::Warning("MatchInfo Printing GameParams " + std::to_string(params.size()));
    for (const auto& [key, value] : params) Log::Warning("Key: " + key + " Value: " + value);
}

bool DownloadableSettings::LoadFromAsset(std::string_view relative) {
    const auto path = engine::FindAssetPath(relative);
    if (!path) {
        // The reset is needed here because LoadFromFile, which otherwise does it, is not reached.
        ResetKeepingPlayerId();
        Log::Error("Game parameters asset " + std::string(relative) + " is missing; using the defaults");
        return false;
    }
    return LoadFromFile(*path);
}

bool DownloadableSettings::LoadFromFile(const std::filesystem::path& path) {
    // Resets before reporting, so values from an earlier successful load do not survive a failed
    // one.
    const auto useDefaults = [this](const std::string& why) {
        ResetKeepingPlayerId();
        Log::Error("Cannot read the game parameters " + why + "; using the defaults");
        return false;
    };
    // Only a plain file of a sane size: a pipe would block the start, a device never end.
    std::error_code ec;
    // The error_code overload reports trouble without throwing, so a path that does not exist also
    // ends here.
    if (!std::filesystem::is_regular_file(path, ec)) return useDefaults(path.string() + " (not a file)");
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxAssetBytes) return useDefaults(path.string() + " (larger than 16 MB)");
    std::ifstream in(path, std::ios::binary);
    if (!in) return useDefaults(path.string());
    std::ostringstream text;
    // An empty file leaves an empty string, which then fails as JSON and gives the defaults.
    text << in.rdbuf();
    return LoadFromJsonText(text.str(), path.filename().string());
}

bool DownloadableSettings::LoadFromJsonText(std::string_view text, std::string_view source) {
    // Done before parsing, because AssetReader treats whatever a field holds as its default.
    ResetKeepingPlayerId();
    const std::string sourceName(source);

    // Every failure of the JSON library (a syntax error, a number beyond a
    // double's range, ...) leaves all the defaults.
    try {
        const Json root = ParseWarningDuplicates(text, sourceName);
        if (!root.is_object()) {
            Log::Error(sourceName + " is not a JSON object; using the defaults");
            return false;
        }
        AssetReader reader(root, "", sourceName);
        Fields(reader);
    } catch (const Json::exception& e) {
        // The exception may arrive after some fields were filled; resetting again avoids a mix of
        // loaded and default values.
        ResetKeepingPlayerId();
        Log::Error(sourceName + " does not parse (" + e.what() + "); using the defaults");
        return false;
    }
    // True means the text was a JSON object, even if single members were missing or refused.
    return true;
}

void DownloadableSettings::ResetKeepingPlayerId() {
    const uint64_t playerId = PlayerId;
    *this = DownloadableSettings{};
    PlayerId = playerId;
}

DownloadableSettings DownloadableSettings::AtUpperBounds() {
    // Starts from the defaults, which is where the flags get their values.
    DownloadableSettings s;
    UpperBoundWriter writer;
    s.Fields(writer);
    return s;
}

bool DownloadableSettings::IsWithinBounds(std::string* field) const {
    // Fields is not const, so the walk runs over a copy.
    DownloadableSettings copy = *this;
    BoundsChecker checker;
    copy.Fields(checker);
    // Written on success too: the caller's string is then emptied.
    if (field != nullptr) *field = checker.Outside;
    return checker.Outside.empty();
}

} // namespace holdem

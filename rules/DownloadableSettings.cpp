#include "rules/DownloadableSettings.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AssetLocator.h"
#include "flow/CrossSceneData.h"

namespace holdem {

namespace {

using Json = nlohmann::json;
using engine::Log;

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
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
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

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string FloatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Fills one settings object from a parsed asset, field by field.
class AssetReader {
public:
    AssetReader(const Json& object, std::string prefix, std::string source)
        : _object(object), _prefix(std::move(prefix)), _source(std::move(source)) {}

    void operator()(const char* name, int32_t& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        const int32_t minimum = MinimumOf(name);
        if (!value->is_number_integer()) {
            WrongType(name, "a whole number", std::to_string(field));
            return;
        }
        const bool tooBig = value->is_number_unsigned()
                                ? value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                                : value->get<int64_t>() > std::numeric_limits<int32_t>::max();
        const int64_t v = tooBig ? 0 : value->get<int64_t>();
        if (tooBig || v < minimum) {
            Log::Error(_source + ": " + _prefix + name + " = " + value->dump() + " is out of range (at least " +
                       std::to_string(minimum) + "); using the default " + std::to_string(field));
            return;
        }
        field = static_cast<int32_t>(v);
    }

    void operator()(const char* name, float& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (!value->is_number()) {
            WrongType(name, "a number", FloatText(field));
            return;
        }
        const double v = value->get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            Log::Error(_source + ": " + _prefix + name + " = " + value->dump() +
                       " is out of range; using the default " + FloatText(field));
            return;
        }
        field = static_cast<float>(v);
    }

    void operator()(const char* name, bool& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (!value->is_boolean()) {
            WrongType(name, "true or false", field ? "true" : "false");
            return;
        }
        field = value->get<bool>();
    }

    void operator()(const char* name, OddsPaytable& table) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (!value->is_object()) {
            WrongType(name, "an object of odds", "its values");
            return;
        }
        AssetReader inner(*value, _prefix + name + ".", _source);
        table.Fields(inner);
    }

private:
    const Json* Find(const char* name) const {
        const auto it = _object.find(name);
        return it == _object.end() ? nullptr : &*it;
    }

    int32_t MinimumOf(std::string_view name) const {
        // A game needs at least one round and one hand; every other number is a count,
        // a time, an amount or a ratio and cannot be negative.
        if (_prefix.empty() && (name == "NumPlayerHands" || name == "NumRoundsPerMatch")) return 1;
        return 0;
    }

    void WrongType(const char* name, const char* expected, const std::string& kept) const {
        Log::Warning(_source + ": " + _prefix + name + " should be " + expected + "; keeping " + kept);
    }

    const Json& _object;
    std::string _prefix;
    std::string _source;
};

} // namespace

void DownloadableSettings::ApplyMatchInfo() {
    if (!CrossSceneData::MatchInfo) return;
    const platform::MatchInfo& matchInfo = *CrossSceneData::MatchInfo;

    for (const platform::MatchPlayer& player : matchInfo.Players) {
        if (player.IsCurrentPlayer) {
            if (player.Id) PlayerId = *player.Id;
            break;
        }
    }

    PrintTest_GameParams();

    std::string failure;
    const int32_t time = GetMatchInt(matchInfo, "TimeAllotment", TimeAllotment, &failure);
    if (failure.empty() && time < 0) failure = "TimeAllotment " + std::to_string(time) + " is negative";
    if (!failure.empty()) {
        Log::Error("Error parsing matchInfo: " + failure + "\n  at DownloadableSettings::ApplyMatchInfo (TimeAllotment)");
        return;
    }
    TimeAllotment = time;
}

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
        const uint64_t playerId = PlayerId;
        *this = DownloadableSettings{};
        PlayerId = playerId;
        Log::Error("Game parameters asset " + std::string(relative) + " is missing; using the defaults");
        return false;
    }
    return LoadFromFile(*path);
}

bool DownloadableSettings::LoadFromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const uint64_t playerId = PlayerId;
        *this = DownloadableSettings{};
        PlayerId = playerId;
        Log::Error("Cannot read the game parameters " + path.string() + "; using the defaults");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromJsonText(text.str(), path.filename().string());
}

bool DownloadableSettings::LoadFromJsonText(std::string_view text, std::string_view source) {
    // The player's id comes from the match, not from the asset.
    const uint64_t playerId = PlayerId;
    *this = DownloadableSettings{};
    PlayerId = playerId;
    const std::string sourceName(source);

    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        Log::Error(sourceName + " does not parse (" + e.what() + "); using the defaults");
        return false;
    }
    if (!root.is_object()) {
        Log::Error(sourceName + " is not a JSON object; using the defaults");
        return false;
    }

    AssetReader reader(root, "", sourceName);
    Fields(reader);

    // The deal takes 5 community, 2 per hand, 2 for the house and the sleeve cards from one deck.
    const DownloadableSettings defaults;
    const int64_t needed = 7 + 2 * static_cast<int64_t>(NumPlayerHands) + NumSleeveCards;
    if (needed > 52) {
        Log::Error(sourceName + ": NumPlayerHands = " + std::to_string(NumPlayerHands) + " and NumSleeveCards = " +
                   std::to_string(NumSleeveCards) + " need " + std::to_string(needed) +
                   " cards, more than a deck holds; using the defaults " + std::to_string(defaults.NumPlayerHands) +
                   " and " + std::to_string(defaults.NumSleeveCards));
        NumPlayerHands = defaults.NumPlayerHands;
        NumSleeveCards = defaults.NumSleeveCards;
    }
    return true;
}

} // namespace holdem

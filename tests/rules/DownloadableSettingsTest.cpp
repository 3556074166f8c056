/*
 * Checks how settings are filled from two sources: the parameters of a match, applied from a
 * static holder, and JSON given as text or as a file. A refused value shows up as a default plus a
 * log entry, so the tests look at the value together with the level and number of entries, and
 * loops clear the log between rounds to keep those counts apart. For the JSON tests, settings are
 * also written back to JSON through their Fields method, which lets a test change one member of a
 * complete asset and compare the whole result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "flow/CrossSceneData.h"
#include "flow/StaticHolders.h"
#include "rules/DownloadableSettings.h"

namespace holdem {
namespace {

using engine::LogLevel;
using engine::MemoryLogSink;

// The match lives in a static holder that outlasts a test, so it is reset before each test and
// again after it; otherwise a match set here could reach the next test.
class ApplyMatchInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ResetStaticHolders(); }
    void TearDown() override { ResetStaticHolders(); }

    static platform::MatchInfo Match(std::vector<std::pair<std::string, std::string>> params,
                                     bool withCurrentPlayer = true) {
        // The rival comes first and two players can be marked current, so taking the first current
        // player gives 42, while taking the first player would give 11 and the last one 43.
        platform::MatchInfo info;
        info.Players.push_back({std::string("Rival"), 11u, false});
        info.Players.push_back({std::string("Me"), 42u, withCurrentPlayer});
        info.Players.push_back({std::string("Also me"), 43u, withCurrentPlayer});
        for (auto& [k, v] : params) info.SetGameParam(k, v);
        return info;
    }

    DownloadableSettings settings;
    MemoryLogSink log;
};

TEST_F(ApplyMatchInfoTest, WithoutMatchInfoNothingChangesAndNothingIsLogged) {
    settings.ApplyMatchInfo();
    EXPECT_EQ(settings.TimeAllotment, 300);
    EXPECT_EQ(settings.PlayerId, 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ApplyMatchInfoTest, ListsTheParametersAndTakesTheFirstCurrentPlayer) {
    CrossSceneData::MatchInfo = Match({{"Mode", "fast"}, {"Level", "2"}});
    settings.ApplyMatchInfo();
    EXPECT_EQ(settings.PlayerId, 42u);
    EXPECT_EQ(settings.TimeAllotment, 300);
    ASSERT_EQ(log.Entries().size(), 3u);
    EXPECT_EQ(log.Entries()[0].Message, "MatchInfo Printing GameParams 2");
    EXPECT_EQ(log.Entries()[1].Message, "Key: Mode Value: fast");
    EXPECT_EQ(log.Entries()[2].Message, "Key: Level Value: 2");
    // One heading with the number of parameters and one line for each of them, 1 + 2 = 3, all at
    // warning level.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST_F(ApplyMatchInfoTest, TimeAllotmentOverridesTheMatchClock) {
    CrossSceneData::MatchInfo = Match({{"TimeAllotment", "180"}}, false);
    settings.PlayerId = 7;
    settings.ApplyMatchInfo();
    EXPECT_EQ(settings.TimeAllotment, 180);
    EXPECT_EQ(settings.PlayerId, 7u);  // no current player: unchanged
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MatchInfo found key: TimeAllotment = 180"));
}

TEST_F(ApplyMatchInfoTest, TimeAboveItsLimitIsRefusedWithAWarning) {
    // The limit itself is accepted and one more is refused. 2147483647 still fits 32 bits, so it
    // parses and is stopped by the limit, not by an error.
    const struct { const char* time; int32_t expected; bool refused; } cases[] = {
        {"3600", 3600, false}, {"3601", 300, true}, {"2147483647", 300, true}};
    for (const auto& c : cases) {
        log.Clear();
        // Without this the 3600 accepted in the first round would stay, and the later message
        // could not say "keeping 300".
        settings.TimeAllotment = 300;
        CrossSceneData::MatchInfo = Match({{"TimeAllotment", c.time}});
        settings.ApplyMatchInfo();
        EXPECT_EQ(settings.TimeAllotment, c.expected) << c.time;
        EXPECT_EQ(log.Contains(LogLevel::Warning, "MatchInfo TimeAllotment = " + std::string(c.time) +
                                                      " is above its limit of 3600; keeping 300"),
                  c.refused)
            << c.time;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.time;
    }
}

TEST_F(ApplyMatchInfoTest, MalformedTimeIsAnErrorAndKeepsWhatWasApplied) {
    // 99999999999 does not fit 32 bits, and an empty text or a lone sign holds no digits. "-5" is
    // refused as a time even though GetMatchInt reads "-3" as a number in the next test.
    for (const char* bad : {"abc", "12x", "", "99999999999", "-5", "+-5", "+"}) {
        log.Clear();
        CrossSceneData::MatchInfo = Match({{"TimeAllotment", bad}});
        settings.PlayerId = 0;
        settings.ApplyMatchInfo();
        EXPECT_EQ(settings.TimeAllotment, 300) << bad;
        EXPECT_EQ(settings.PlayerId, 42u) << bad;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Error parsing matchInfo: ")) << bad;
    }
}

TEST_F(ApplyMatchInfoTest, GetMatchIntAndBoolParseLikeTheirTypes) {
    const platform::MatchInfo info =
        Match({{"A", " +12 "}, {"B", "-3"}, {"T", "true"}, {"F", "FALSE"}, {"X", "yes"}});
    std::string failure;
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "A", 0, &failure), 12);
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "B", 0, &failure), -3);
    // A missing key gives the default and is no failure; a value that does not parse also gives
    // the default, but fills the failure text.
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "Missing", 77, &failure), 77);
    EXPECT_TRUE(failure.empty());
    EXPECT_EQ(DownloadableSettings::GetMatchInt(info, "X", 5, &failure), 5);
    EXPECT_FALSE(failure.empty());

    // Emptied of the message from X, or the check after the next three reads would fail.
    failure.clear();
    // For T and F the default is the opposite of the expected answer, so the result has to come
    // from the text.
    EXPECT_TRUE(DownloadableSettings::GetMatchBool(info, "T", false, &failure));
    EXPECT_FALSE(DownloadableSettings::GetMatchBool(info, "F", true, &failure));
    EXPECT_TRUE(DownloadableSettings::GetMatchBool(info, "Missing", true, &failure));
    EXPECT_TRUE(failure.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "MatchInfo found key: F = False"));
    EXPECT_TRUE(DownloadableSettings::GetMatchBool(info, "X", true, &failure));
    EXPECT_FALSE(failure.empty());
}

class LoadSettingsTest : public ::testing::Test {
protected:
    // Counts the warnings that contain the text, so a check can tell one from two; a bare field
    // name matches each warning that mentions it.
    int Warnings(std::string_view text) const {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.Level == LogLevel::Warning && e.Message.find(text) != std::string::npos;
        return n;
    }

    DownloadableSettings settings;
    MemoryLogSink log;
};

// Settings written as the asset would hold them.
class JsonWriter {
public:
    void operator()(const char* name, int32_t& v) { Object[name] = v; }
    void operator()(const char* name, float& v) { Object[name] = v; }
    void operator()(const char* name, bool& v) { Object[name] = v; }
    // A paytable runs its own Fields through a second writer, so its odds become a nested object
    // under the table's name.
    void operator()(const char* name, OddsPaytable& table) {
        JsonWriter inner;
        table.Fields(inner);
        Object[name] = inner.Object;
    }
    nlohmann::json Object = nlohmann::json::object();
};

// Takes a copy because the visitor works on mutable references; constant settings can then be
// passed as well.
nlohmann::json AsJson(DownloadableSettings s) {
    JsonWriter writer;
    s.Fields(writer);
    return writer.Object;
}

// Every number field by its path ("TripsPaytable.Quad"), as a pointer into the json.
std::vector<std::string> NumberPaths(const nlohmann::json& object, const std::string& prefix = "") {
    // A table is entered and its name put before the names inside, giving TripsPaytable/Quad with
    // a slash and no leading one. Flags are neither objects nor numbers in JSON, so they drop out.
    std::vector<std::string> paths;
    for (const auto& [key, value] : object.items()) {
        if (value.is_object()) {
            for (const std::string& p : NumberPaths(value, prefix + key + "/")) paths.push_back(p);
        } else if (value.is_number()) {
            paths.push_back(prefix + key);
        }
    }
    return paths;
}

TEST_F(LoadSettingsTest, ShippedAssetHoldsTheCasinoPaytables) {
    ASSERT_TRUE(settings.LoadFromAsset());
    // Silence also means the asset names each member, since a missing one would log a warning.
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
    const OddsPaytable& trips = settings.TripsPaytable;
    EXPECT_EQ((std::vector<int>{trips.Pair, trips.TwoPair, trips.Trip, trips.Straight, trips.Flush, trips.FullHouse,
                                trips.Quad, trips.StraightFlush, trips.RoyalFlush}),
              (std::vector<int>{0, 0, 3, 5, 6, 8, 30, 40, 50}));
    const OddsPaytable& ante = settings.AntePaytable;
    EXPECT_EQ((std::vector<int>{ante.Pair, ante.TwoPair, ante.Straight, ante.Flush, ante.FullHouse, ante.Quad,
                                ante.StraightFlush, ante.RoyalFlush}),
              (std::vector<int>{0, 0, 1, 1, 3, 10, 50, 500}));
    // Every other field as the constructor has it.
    DownloadableSettings defaults;
    EXPECT_EQ(settings.TimeAllotment, defaults.TimeAllotment);
    EXPECT_EQ(settings.NumSleeveCards, defaults.NumSleeveCards);
    EXPECT_FLOAT_EQ(settings.PointsPerSecondRemaining, defaults.PointsPerSecondRemaining);
    EXPECT_EQ(settings.BoosterPropagates, defaults.BoosterPropagates);
    EXPECT_TRUE(settings.IsWithinBounds());
}

TEST_F(LoadSettingsTest, EachMissingMemberIsAWarningAndKeepsItsDefault) {
    ASSERT_TRUE(settings.LoadFromJsonText("{}"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 19);  // fifteen numbers and flags, four paytables
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const char* field : {"TimeAllotment", "BosterExcessMatchScoreMultiplier", "BoosterPropagates", "AntePaytable",
                              "Booster_BlindPaytable"})
        EXPECT_EQ(Warnings(std::string(field) + " is missing; keeping the default"), 1) << field;
    EXPECT_EQ(settings.RoundTime, 45);

    // Members present are taken, unknown ones ignored; inside a paytable each missing odds warns.
    log.Clear();
    ASSERT_TRUE(settings.LoadFromJsonText(R"({"RoundTime": 30, "_comment": "x", "Extra": [1],
                                             "TripsPaytable": {"Trip": 4}})"));
    EXPECT_EQ(settings.RoundTime, 30);
    EXPECT_EQ(settings.TimeAllotment, 300);
    EXPECT_EQ(settings.TripsPaytable.Trip, 4);
    EXPECT_EQ(settings.TripsPaytable.Flush, 0);
    // Of the 19 members two are given, which leaves 17; of the nine odds in the given table only
    // Trip is there, which leaves 8.
    EXPECT_EQ(log.Count(LogLevel::Warning), 17 + 8);
    EXPECT_EQ(Warnings("TripsPaytable.Flush is missing; keeping the default 0"), 1);
    EXPECT_EQ(Warnings("RoundTime"), 0);
    EXPECT_EQ(Warnings("Extra"), 0);
}

TEST_F(LoadSettingsTest, WrongTypesWarnAndKeepTheValue) {
    nlohmann::json asset = AsJson(DownloadableSettings{});
    asset["RoundTime"] = "30";
    // Values are not converted: a fraction is not cut to 2, and the number 1 does not count as a
    // flag.
    asset["NumPlayerHands"] = 2.5;
    asset["BoosterPropagates"] = 1;
    asset["PointsPerSecondRemaining"] = "x";
    asset["AntePaytable"] = {1, 2};
    asset["TripsPaytable"]["Trip"] = "3";
    asset["MinAnte"] = 2;
    ASSERT_TRUE(settings.LoadFromJsonText(asset.dump()));
    EXPECT_EQ(settings.RoundTime, 45);
    EXPECT_EQ(settings.NumPlayerHands, 3);
    EXPECT_TRUE(settings.BoosterPropagates);
    EXPECT_FLOAT_EQ(settings.PointsPerSecondRemaining, 0.25f);
    EXPECT_EQ(settings.TripsPaytable.Trip, 0);
    EXPECT_EQ(settings.MinAnte, 2);
    // Seven members were changed, but MinAnte holds a valid number, so six warn. The table with
    // the bad Trip adds one warning, for that odds alone.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "TripsPaytable.Trip"));
}

TEST_F(LoadSettingsTest, ValuesBelowTheirRangeAreErrorsNamingTheField) {
    // Zero hands or rounds is already too low. Too low is logged as an error, unlike too high,
    // which is a warning, but loading still succeeds and the field gets its default.
    const struct { const char* field; nlohmann::json value; } cases[] = {
        {"NumPlayerHands", 0},  {"NumRoundsPerMatch", 0}, {"RoundTime", -1},
        {"NumSleeveCards", -2}, {"PointsPerSecondRemaining", -0.5},
    };
    const DownloadableSettings defaults;
    for (const auto& c : cases) {
        log.Clear();
        nlohmann::json asset = AsJson(defaults);
        asset[c.field] = c.value;
        EXPECT_TRUE(settings.LoadFromJsonText(asset.dump()));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.field;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.field)) << c.field;
        EXPECT_EQ(AsJson(settings), AsJson(defaults)) << c.field;
    }
    log.Clear();
    nlohmann::json asset = AsJson(defaults);
    asset["AntePaytable"]["Quad"] = -10;
    EXPECT_TRUE(settings.LoadFromJsonText(asset.dump()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AntePaytable.Quad"));
    EXPECT_EQ(settings.AntePaytable.Quad, 0);
}

TEST_F(LoadSettingsTest, EveryNumberHasAnUpperBound) {
    // All at their bounds: accepted without a word.
    const DownloadableSettings bounds = DownloadableSettings::AtUpperBounds();
    const nlohmann::json atBounds = AsJson(bounds);
    ASSERT_TRUE(settings.LoadFromJsonText(atBounds.dump()));
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().Message;
    EXPECT_EQ(AsJson(settings), atBounds);
    EXPECT_TRUE(settings.IsWithinBounds());
    EXPECT_EQ(bounds.NumRoundsPerMatch, 100);
    EXPECT_EQ(bounds.TripsPaytable.RoyalFlush, 1000);

    // Each one past its bound (just past it, far past it, past 32 and 64 bits):
    // a warning naming it, and its default; the others stay at their bounds.
    const DownloadableSettings defaults;
    const nlohmann::json defaultJson = AsJson(defaults);
    const std::vector<std::string> paths = NumberPaths(atBounds);
    EXPECT_EQ(paths.size(), 14u + 4u * 9u);
    for (const std::string& path : paths) {
        const nlohmann::json::json_pointer at("/" + path);
        const double bound = atBounds[at].get<double>();
        const bool whole = atBounds[at].is_number_integer();
        // For NumRoundsPerMatch with its bound of 100 the tries are 101, 2147483647 and
        // 18446744073709551615. The last has to be compared before it is narrowed: cut to 32 bits
        // it would become -1 and look too low instead. Fractions go from one percent over, through
        // 3.4e38, which a float can still hold, to 1e300, which needs a double.
        std::vector<nlohmann::json> tooBig = {whole ? nlohmann::json(static_cast<int64_t>(bound) + 1)
                                                    : nlohmann::json(bound * 1.01),
                                              whole ? nlohmann::json(2147483647) : nlohmann::json(3.4e38),
                                              whole ? nlohmann::json(uint64_t{18446744073709551615u})
                                                    : nlohmann::json(1e300)};
        for (const nlohmann::json& value : tooBig) {
            log.Clear();
            nlohmann::json asset = atBounds;
            asset[at] = value;
            ASSERT_TRUE(settings.LoadFromJsonText(asset.dump()));
            std::string name = path;
            std::replace(name.begin(), name.end(), '/', '.');
            ASSERT_EQ(log.Entries().size(), 1u) << path << " = " << value;
            EXPECT_EQ(log.Entries()[0].Level, LogLevel::Warning) << path;
            EXPECT_TRUE(log.Contains(LogLevel::Warning, name + " = " + value.dump() + " is above its limit of"))
                << log.Entries()[0].Message;
            // The settings object is reused and held this field at its bound before the first of
            // the three values, so finding the default shows that a refused number does not fall
            // back on the previous load.
            nlohmann::json expected = atBounds;
            expected[at] = defaultJson[at];
            EXPECT_EQ(AsJson(settings), expected) << path;
        }
    }

    // The sleeve has no layout for four cards.
    log.Clear();
    nlohmann::json asset = AsJson(defaults);
    // Four is below the upper bound, so this is a gap inside the range: it draws a warning and the
    // default 5 stays.
    asset["NumSleeveCards"] = 4;
    ASSERT_TRUE(settings.LoadFromJsonText(asset.dump()));
    EXPECT_EQ(settings.NumSleeveCards, 5);
    EXPECT_EQ(Warnings("NumSleeveCards = 4"), 1);
    DownloadableSettings four;
    four.NumSleeveCards = 4;
    std::string outside;
    EXPECT_FALSE(four.IsWithinBounds(&outside));
    EXPECT_EQ(outside, "NumSleeveCards");
    four.NumSleeveCards = 5;
    four.AntePaytable.Flush = 1001;
    EXPECT_FALSE(four.IsWithinBounds(&outside));
    EXPECT_EQ(outside, "AntePaytable.Flush");
}

TEST_F(LoadSettingsTest, NumbersPastADoubleOrBrokenTextGiveAllDefaults) {
    const DownloadableSettings defaults;
    const std::string full = AsJson(defaults).dump();
    // A double ends near 1.8e308, so 1e400 does not parse, and one such number spoils the whole
    // text, even inside the unknown member Extra. The 1e300 above does parse and is merely over
    // its limit.
    const std::string cases[] = {
        R"({"RoundTime": 1e400})",
        R"({"PointsPerSecondRemaining": -1e400})",
        R"({"TripsPaytable": {"Trip": 1e400}})",
        R"({"Extra": [1, 2, 1e999]})",
        "1e400",
        R"({"RoundTime": 30)",
        "{\"RoundTime\": \"\xff\xfe\"}",  // not UTF-8
        "",
    };
    for (const std::string& text : cases) {
        log.Clear();
        // Not the default 45, so a failed load that left the old settings alone would show.
        settings.RoundTime = 10;
        EXPECT_FALSE(settings.LoadFromJsonText(text)) << text;
        EXPECT_EQ(AsJson(settings), AsJson(defaults)) << text;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "does not parse")) << text;
    }
}

TEST_F(LoadSettingsTest, KeysGivenTwiceWarnAndTheLastOneCounts) {
    nlohmann::json asset = AsJson(DownloadableSettings{});
    std::string text = asset.dump();
    // Spliced in as text at the end: a json object cannot hold a key twice.
    text.insert(text.size() - 1, R"(, "RoundTime": 30, "RoundTime": 40, "TripsPaytable": {"Trip": 1, "Trip": 7})");
    ASSERT_TRUE(settings.LoadFromJsonText(text));
    // RoundTime now stands three times, once from the asset and twice spliced in, and each repeat
    // warns.
    EXPECT_EQ(Warnings("RoundTime is given twice; the last one counts"), 2);
    EXPECT_EQ(Warnings("TripsPaytable is given twice"), 1);
    EXPECT_EQ(Warnings("TripsPaytable.Trip is given twice"), 1);
    EXPECT_EQ(settings.RoundTime, 40);
    EXPECT_EQ(settings.TripsPaytable.Trip, 7);
    EXPECT_EQ(Warnings("TripsPaytable.Flush is missing"), 1);  // the last table is the whole table
    // Two repeats of RoundTime, one of the table and one of Trip make 4; the last table lacks
    // eight of its nine odds.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4 + 8);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LoadSettingsTest, OnlyPlainFilesAreRead) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("holdem_params_" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder.json");
    // Opening a pipe for reading normally waits for a writer, and there is none, so the kind of
    // file has to be known before a plain open.
    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    for (const char* name : {"folder.json", "pipe.json"}) {
        log.Clear();
        EXPECT_FALSE(settings.LoadFromFile(dir / name)) << name;  // a pipe would block here
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a file")) << name;
    }
    // A device that yields zeros without end: reading up to its end would not finish.
    EXPECT_FALSE(settings.LoadFromFile("/dev/zero"));
    fs::remove_all(dir);
}

TEST_F(LoadSettingsTest, UnreadableInputIsAnErrorAndGivesAllDefaults) {
    settings.RoundTime = 10;
    settings.PlayerId = 9;
    EXPECT_FALSE(settings.LoadFromJsonText("{\"RoundTime\": 30,"));
    EXPECT_EQ(settings.RoundTime, 45);
    EXPECT_EQ(settings.PlayerId, 9u);  // the player's id is the match's, not the asset's
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(settings.LoadFromJsonText("[1, 2]"));
    EXPECT_FALSE(settings.LoadFromFile("/nonexistent/game_params.json"));
    EXPECT_FALSE(settings.LoadFromAsset("no_such_params.json"));
    // The log is not cleared in between: one error each for the broken text, the array and the
    // missing file, then two for the asset.
    EXPECT_EQ(log.Count(LogLevel::Error), 5);  // the asset lookup reports where it looked, then the loader
}

} // namespace
} // namespace holdem

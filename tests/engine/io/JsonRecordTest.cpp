/*
 * Checks that records are written as JSON and read back member by member. A record lists its
 * stored members once in a Fields template, and that one list serves both writing and reading, so
 * the two agree on names and order. The tests start from a record filled with values unlike the
 * defaults, read some text into it and compare what it writes afterwards. A bad member costs only
 * itself and a warning, whereas text that is not one JSON object leaves the whole record as it
 * was.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"

namespace engine {
namespace {

struct Counts {
    int32_t NumHands = 0;
    int32_t Won = 0;
    template <class V>
    void Fields(V& visit) {
        // The string is the name used in the JSON, so changing it would make the member absent
        // when older text is read.
        visit("NumHands", NumHands);
        visit("Won", Won);
    }
};

struct BaseStats {
    int32_t BiggestWin = 0;
    Counts HandData;
    int64_t TotalRisked = 0;
    std::array<int32_t, 3> NumHandTypes{};
    int32_t LastPlayedDay = 7; // memory only: not listed
    template <class V>
    void Fields(V& visit) {
        visit("BiggestWin", BiggestWin);
        visit("HandData", HandData);
        visit("TotalRisked", TotalRisked);
        visit("NumHandTypes", NumHandTypes);
    }
};

enum class Mode : int32_t { SideHustle = 0, Showdown = 1 };

struct Sample : BaseStats {
    uint64_t Seed = 0;
    float Volume = 1.0f;
    bool HelpViewed = false;
    std::string Name = "Default";
    Mode LastMode = Mode::SideHustle;
    std::vector<int32_t> Scores;
    template <class V>
    void Fields(V& visit) {
        // Sample's own Fields hides the inherited one, so without this call the base members would
        // be neither written nor read. Calling it first puts them at the front.
        BaseStats::Fields(visit);
        visit("Seed", Seed);
        visit("Volume", Volume);
        visit("HelpViewed", HelpViewed);
        visit("Name", Name);
        visit("LastMode", LastMode);
        visit("Scores", Scores);
    }
};

Sample Filled() {
    Sample s;
    s.BiggestWin = -12;
    s.HandData = {8, 3};
    // Too large for 32 bits, as Seed below is too large for a signed 64-bit number; a narrower
    // type on the way would change them.
    s.TotalRisked = 9'000'000'000'000LL;
    s.NumHandTypes = {1, 0, 2};
    // Differs from the default of 7, so a test can tell whether this unlisted member was carried
    // over.
    s.LastPlayedDay = 200;
    s.Seed = std::numeric_limits<uint64_t>::max();
    s.Volume = 0.7f;
    s.HelpViewed = true;
    s.Name = "say \"hi\"";
    s.LastMode = Mode::Showdown;
    s.Scores = {5, -5};
    return s;
}

TEST(JsonRecordTest, WritesCompactJsonInFieldOrderBaseFirst) {
    // An enum is stored as its number and a nested record as an object. The float is written with
    // just enough digits, 0.7, and not as the longer value of its double.
    EXPECT_EQ(WriteRecord(Filled()),
              R"({"BiggestWin":-12,"HandData":{"NumHands":8,"Won":3},"TotalRisked":9000000000000,)"
              R"("NumHandTypes":[1,0,2],"Seed":18446744073709551615,"Volume":0.7,"HelpViewed":true,)"
              R"("Name":"say \"hi\"","LastMode":1,"Scores":[5,-5]})");
    // Whole-valued floats stay JSON reals, so readers see the member's type.
    EXPECT_NE(WriteRecord(Sample{}).find(R"("Volume":1.0,)"), std::string::npos);
}

TEST(JsonRecordTest, RoundTripRestoresEveryStoredFieldAndNoOther) {
    const Sample original = Filled();
    Sample loaded;
    MemoryLogSink log;
    ASSERT_TRUE(ReadRecordText(WriteRecord(original), loaded));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(WriteRecord(loaded), WriteRecord(original));
    EXPECT_EQ(loaded.Volume, 0.7f);
    EXPECT_EQ(loaded.LastPlayedDay, 7); // not stored: keeps what the constructor gave it
}

struct OneFloat {
    float Value = 0.0f;
    template <class V>
    void Fields(V& visit) {
        visit("Value", Value);
    }
};

TEST(JsonRecordTest, FloatsReadBackBitForBit) {
    std::vector<float> values = {0.1f, 0.7f, 1.0f / 3.0f, -0.0f, 16777217.0f, std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::epsilon()};
    // Gives 4295 bit patterns, about eight for each exponent and sign. The counter is 64 bits wide
    // because a 32-bit one would wrap before passing the limit, and the loop would not end.
    for (uint64_t bits = 0; bits <= 0xffffffffull; bits += 1'000'003) // a spread over every exponent
        values.push_back(std::bit_cast<float>(static_cast<uint32_t>(bits)));
    for (const float value : values) {
        // Infinities and NaN have no JSON number, so they cannot make the round trip.
        if (!std::isfinite(value)) continue;
        const std::string text = WriteRecord(OneFloat{value});
        // Starts from another value, so a read that silently kept the old one would be noticed.
        OneFloat back{12.5f};
        ASSERT_TRUE(ReadRecordText(text, back));
        // Bits are compared because -0.0 == 0.0 is true, and a lost sign would go unseen.
        ASSERT_EQ(std::bit_cast<uint32_t>(back.Value), std::bit_cast<uint32_t>(value)) << text;
    }
    EXPECT_EQ(WriteRecord(OneFloat{0.1f}), R"({"Value":0.1})");
}

TEST(JsonRecordTest, AbsentMembersKeepValuesAndUnknownOnesAreIgnored) {
    Sample s = Filled();
    MemoryLogSink log;
    // The outer "Won" is unknown at that level and does not reach HandData.Won, which takes 4 from
    // the nested object. NumHands is absent there and keeps its 8.
    ASSERT_TRUE(ReadRecordText(R"({"Won":99,"HandData":{"Won":4,"Extra":[1]},"Unknown":{"a":1},"HelpViewed":false})", s));
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(s.HelpViewed);
    EXPECT_EQ(s.HandData.Won, 4);
    EXPECT_EQ(s.HandData.NumHands, 8);
    EXPECT_EQ(s.BiggestWin, -12);
    EXPECT_EQ(s.Volume, 0.7f);
    EXPECT_EQ(s.Name, "say \"hi\"");
}

TEST(JsonRecordTest, MemberOfWrongTypeOrRangeKeepsValueAndWarnsWithItsPath) {
    struct Case {
        const char* text;
        const char* path;
    };
    // Types must match strictly: 5.0 is no integer and 0 is no bool. Two of the integers are one
    // above the largest int32 and int64. 1e39 fits a double but not a float, whose limit is about
    // 3.4e38. A fixed array needs exactly its own length, and in [9,9,"9"] the bad third element
    // means that the first two are not taken either.
    const Case cases[] = {
        {R"({"BiggestWin":"5"})", "BiggestWin"},
        {R"({"BiggestWin":5.0})", "BiggestWin"},
        {R"({"BiggestWin":2147483648})", "BiggestWin"},
        {R"({"BiggestWin":true})", "BiggestWin"},
        {R"({"BiggestWin":null})", "BiggestWin"},
        {R"({"TotalRisked":9223372036854775808})", "TotalRisked"},
        {R"({"Seed":-1})", "Seed"},
        {R"({"Volume":"loud"})", "Volume"},
        {R"({"Volume":1e39})", "Volume"},
        {R"({"HelpViewed":0})", "HelpViewed"},
        {R"({"Name":5})", "Name"},
        {R"({"LastMode":0.5})", "LastMode"},
        {R"({"HandData":[8,3]})", "HandData"},
        {R"({"HandData":{"Won":"x"}})", "HandData.Won"},
        {R"({"NumHandTypes":[1,2]})", "NumHandTypes"},
        {R"({"NumHandTypes":[1,2,3,4]})", "NumHandTypes"},
        {R"({"NumHandTypes":[9,9,"9"]})", "NumHandTypes"},
        {R"({"NumHandTypes":{"0":1}})", "NumHandTypes"},
        {R"({"Scores":[1,2.5]})", "Scores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Sample s = Filled();
        MemoryLogSink log;
        // Still true: the text was a valid object, and a refused member does not make the read
        // fail.
        ASSERT_TRUE(ReadRecordText(c.text, s, "Test.Key"));
        // Comparing the written text checks all stored members at once, not just the one the case
        // is about.
        EXPECT_EQ(WriteRecord(s), WriteRecord(Filled()));
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        // The quotes make the match exact for a nested member: the warning must say
        // 'HandData.Won', not just the last name.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("'") + c.path + "'"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test.Key"));
    }
}

TEST(JsonRecordTest, OneBadMemberDoesNotStopTheOthers) {
    Sample s;
    MemoryLogSink log;
    ASSERT_TRUE(ReadRecordText(R"({"BiggestWin":"x","TotalRisked":-4,"Scores":[]})", s));
    // Keeps the default, while the members after it in the text are still read.
    EXPECT_EQ(s.BiggestWin, 0);
    EXPECT_EQ(s.TotalRisked, -4);
    EXPECT_TRUE(s.Scores.empty());
}

TEST(JsonRecordTest, VectorTakesTheStoredLength) {
    Sample s = Filled();
    ASSERT_TRUE(ReadRecordText(R"({"Scores":[1,2,3,4]})", s));
    // The two old scores are replaced, not added to; unlike the fixed array, a vector accepts a
    // different length.
    EXPECT_EQ(s.Scores, (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_TRUE(ReadRecordText(R"({"Scores":[]})", s));
    EXPECT_TRUE(s.Scores.empty());
}

TEST(JsonRecordTest, TextThatIsNotAnObjectLeavesTheRecordAndWarns) {
    // The text is judged as a whole before any member is stored, so BiggestWin does not become 1
    // when something trails the object. 1e999 is too large even for a double and fails the whole
    // text, unlike 1e39 for a single float member.
    for (const char* text : {"", "{", "[1,2]", "42", "\"text\"", "{\"BiggestWin\":1}trailing", "{\"BiggestWin\":1e999}"}) {
        SCOPED_TRACE(text);
        Sample s = Filled();
        MemoryLogSink log;
        EXPECT_FALSE(ReadRecordText(text, s, "Test.Key"));
        EXPECT_EQ(WriteRecord(s), WriteRecord(Filled()));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test.Key"));
    }
}

TEST(JsonRecordTest, NonFiniteFloatIsWrittenAsNullAndNeverReadBack) {
    Sample s;
    s.Volume = std::numeric_limits<float>::quiet_NaN();
    const std::string text = WriteRecord(s);
    EXPECT_NE(text.find(R"("Volume":null)"), std::string::npos);
    Sample back;
    // Differs from both the default 1.0 and the NaN, so it shows that the null was refused and the
    // old value kept.
    back.Volume = 0.5f;
    MemoryLogSink log;
    ASSERT_TRUE(ReadRecordText(text, back));
    EXPECT_EQ(back.Volume, 0.5f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Volume'"));
}

TEST(JsonRecordTest, StringThatIsNotUtf8IsWrittenAsValidJson) {
    Sample s;
    s.Name = "bad \xff byte";
    Sample back;
    ASSERT_TRUE(ReadRecordText(WriteRecord(s), back));
    // The one bad byte becomes U+FFFD, which takes three bytes in UTF-8. The text can then be read
    // back, but the original byte is lost.
    EXPECT_EQ(back.Name, "bad \xEF\xBF\xBD byte"); // the replacement character
}

} // namespace
} // namespace engine

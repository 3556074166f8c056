// Feeds arbitrary text to the record reader, then checks that whatever the record ended up holding is
// written as JSON that reads back, without a warning, to exactly the same record.
#include <array>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonRecord.h"

namespace {

// The fixed int32_t base lets a Suit hold a number outside the four names without undefined
// behaviour.
enum class Suit : int32_t { Clubs, Diamonds, Hearts, Spades };

struct Counts {
    int32_t NumHands = 0;
    int32_t Won = 0;
    template <class V>
    void Fields(V& visit) {
        visit("NumHands", NumHands);
        visit("Won", Won);
    }
};

struct Base {
    int32_t BiggestWin = 0;
    Counts HandData;
    std::array<int32_t, 10> NumHandTypes{};
    template <class V>
    void Fields(V& visit) {
        visit("BiggestWin", BiggestWin);
        visit("HandData", HandData);
        visit("NumHandTypes", NumHandTypes);
    }
};

// Fields hands the visitor to Base first, so inherited members go through the same reading and
// writing as the ones added here. A member left out of Fields would escape the round trip check.
struct Sample : Base {
    int64_t Total = 0;
    uint64_t Seed = 0;
    float Volume = 1.0f;
    double Ratio = 0.0;
    bool Viewed = false;
    std::string Name = "Default";
    Suit Favourite = Suit::Spades;
    std::vector<int64_t> History;
    std::vector<Counts> Rounds;
    template <class V>
    void Fields(V& visit) {
        Base::Fields(visit);
        visit("Total", Total);
        visit("Seed", Seed);
        visit("Volume", Volume);
        visit("Ratio", Ratio);
        visit("Viewed", Viewed);
        visit("Name", Name);
        visit("Favourite", Favourite);
        visit("History", History);
        visit("Rounds", Rounds);
    }
};

// Anything above or below Info counts, so errors are caught as well as warnings.
struct CountingSink final : engine::LogSink {
    int warnings = 0;
    void Write(engine::LogLevel level, std::string_view) override {
        if (level != engine::LogLevel::Info) ++warnings;
    }
};

// Registration happens once, on the first call; later inputs share the same counter, which is why
// it has to be reset before it is used.
CountingSink& Sink() {
    static CountingSink* sink = [] {
        static CountingSink s;
        engine::Log::AddSink(&s);
        return &s;
    }();
    return *sink;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CountingSink& sink = Sink();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    Sample record;
    // The result is ignored on purpose: after a refused text, whatever the record holds must still
    // survive the round trip.
    engine::ReadRecordText(text, record, "fuzz");
    if (size >= sizeof(float)) {
        std::memcpy(&record.Volume, data, sizeof(float)); // every float bit pattern gets printed too
    }

    const std::string written = engine::WriteRecord(record);

    Sample reread;
    reread.Volume = -2.0f; // a non-finite volume is written as null, which must leave this alone
    // The first read may have warned about the arbitrary input; only warnings from reading the
    // written text count below.
    sink.warnings = 0;
    Check(engine::ReadRecordText(written, reread, "fuzz"), "written text parses as an object");
    if (!std::isfinite(record.Volume)) {
        Check(sink.warnings == 1, "only the non-finite float is refused");
        Check(reread.Volume == -2.0f, "a refused float keeps its value");
        // Both sides get the same finite value, since the record would otherwise write null and
        // the reread one -2, failing the last comparison.
        record.Volume = reread.Volume = 0.0f;
    } else {
        Check(sink.warnings == 0, "written text reads back without warnings");
        // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
        Check(std::memcmp(&reread.Volume, &record.Volume, sizeof(float)) == 0, "float reads back bit for bit");
    }
    // Comparing the written texts covers every visited member without needing equality operators
    // on the structs.
    Check(engine::WriteRecord(reread) == engine::WriteRecord(record), "round trip is exact");
    return 0;
}

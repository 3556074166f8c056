// Feeds arbitrary text to the game parameters loader. Half the inputs are
// raw text; the other half build an object from the asset's own member names
// with odd values (numbers past a double or past 64 bits, wrong types, keys
// given twice, nested tables), so the run reaches the field checks quickly.
// Checks that nothing escapes the loader, that whatever it keeps lies within
// the parameters' bounds, that a refused text leaves exactly the defaults, that
// it accepts precisely the texts that are JSON objects, that a whole number
// within its range is taken as it stands, and that loading is repeatable.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include "rules/DownloadableSettings.h"
#include "tests/fuzz/FuzzFiles.h"

namespace {

using Json = nlohmann::json;
using holdem::DownloadableSettings;
using holdem::OddsPaytable;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "game_params_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Every value of a settings object as text, to compare two of them.
class Dump {
public:
    void operator()(const char* name, int32_t& v) { Text += std::string(name) + "=" + std::to_string(v) + ";"; }
    void operator()(const char* name, float& v) { Text += std::string(name) + "=" + std::to_string(v) + ";"; }
    void operator()(const char* name, bool& v) { Text += std::string(name) + "=" + (v ? "1;" : "0;"); }
    void operator()(const char* name, OddsPaytable& t) {
        Text += std::string(name) + "{";
        t.Fields(*this);
        Text += "}";
    }
    std::string Text;
};

std::string DumpOf(DownloadableSettings s) {
    Dump d;
    s.Fields(d);
    return d.Text;
}

// The member names of the asset: the top level first, then the paytables' odds.
std::vector<std::string> TopNames() {
    std::vector<std::string> names;
    struct Collect {
        std::vector<std::string>& out;
        void operator()(const char* n, int32_t&) { out.emplace_back(n); }
        void operator()(const char* n, float&) { out.emplace_back(n); }
        void operator()(const char* n, bool&) { out.emplace_back(n); }
        void operator()(const char* n, OddsPaytable&) { out.emplace_back(n); }
    };
    DownloadableSettings s;
    s.Fields(Collect{names});
    return names;
}

const char* const kOdds[] = {"Pair", "TwoPair", "Trip", "Straight", "Flush", "FullHouse", "Quad", "StraightFlush",
                             "RoyalFlush"};

std::string Number(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 9)) {
    case 0: return "1e400";
    case 1: return "-1e400";
    case 2: return "18446744073709551616";
    case 3: return std::to_string(in.ConsumeIntegral<uint64_t>());
    case 4: return std::to_string(in.ConsumeIntegral<int64_t>());
    case 5: return std::to_string(in.ConsumeFloatingPoint<double>());
    case 6: return std::to_string(in.ConsumeIntegralInRange<int32_t>(-2, 1002));
    case 7: return std::to_string(in.ConsumeIntegralInRange<int32_t>(3595, 3605));
    case 8: return std::to_string(in.ConsumeIntegralInRange<int32_t>(0, 6)) + ".5";
    default: return std::to_string(in.ConsumeIntegral<int32_t>());
    }
}

std::string Value(FuzzedDataProvider& in, int depth);

std::string Object(FuzzedDataProvider& in, int depth, bool odds) {
    static const std::vector<std::string> top = TopNames();
    std::string text = "{";
    const int members = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < members; ++i) {
        if (i > 0) text += ",";
        std::string key;
        if (in.ConsumeBool()) {
            key = odds ? kOdds[in.ConsumeIntegralInRange<size_t>(0, 8)]
                       : top[in.ConsumeIntegralInRange<size_t>(0, top.size() - 1)];
        } else {
            key = in.ConsumeRandomLengthString(8);
        }
        text += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace) + ":" + Value(in, depth + 1);
    }
    return text + "}";
}

std::string Value(FuzzedDataProvider& in, int depth) {
    switch (in.ConsumeIntegralInRange(0, depth > 3 ? 3 : 6)) {
    case 0:
    case 1: return Number(in);
    case 2: return in.ConsumeBool() ? "true" : "null";
    case 3: return "\"" + std::to_string(in.ConsumeIntegral<int16_t>()) + "\"";
    case 4: return Object(in, depth, true);
    case 5: return "[" + Number(in) + "," + Value(in, depth + 1) + "]";
    default: return Object(in, depth, false);
    }
}

// The whole numbers of the top level, checked against what was loaded.
class TakenAsGiven {
public:
    TakenAsGiven(const Json& root, const DownloadableSettings& bounds) : _root(root), _bounds(bounds) {}
    void operator()(const char* name, int32_t& loaded) {
        const auto it = _root.find(name);
        if (it == _root.end() || !it->is_number_integer()) return;
        int32_t max = 0;
        FindMax(name, max);
        const int64_t min = std::string_view(name) == "NumPlayerHands" || std::string_view(name) == "NumRoundsPerMatch";
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(max)) return;
        const int64_t v = it->get<int64_t>();
        if (v < min || v > max || (std::string_view(name) == "NumSleeveCards" && v == 4)) return;
        if (loaded != v) Fail("a value within its range was not taken", name);
    }
    void operator()(const char*, float&) {}
    void operator()(const char*, bool&) {}
    void operator()(const char*, OddsPaytable&) {}

private:
    void FindMax(const char* name, int32_t& max) const {
        struct Find {
            const char* want;
            int32_t& out;
            void operator()(const char* n, int32_t& v) {
                if (std::string_view(n) == want) out = v;
            }
            void operator()(const char*, float&) {}
            void operator()(const char*, bool&) {}
            void operator()(const char*, OddsPaytable&) {}
        };
        DownloadableSettings copy = _bounds;
        copy.Fields(Find{name, max});
    }
    const Json& _root;
    const DownloadableSettings& _bounds;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The log is kept off stderr, and emptied for every input.
    fuzz_files::Sink().Clear();
    static const std::string defaults = DumpOf(DownloadableSettings{});
    static const DownloadableSettings bounds = DownloadableSettings::AtUpperBounds();

    FuzzedDataProvider in(data, size);
    const std::string text = in.ConsumeBool() ? Object(in, 0, false) : in.ConsumeRemainingBytesAsString();

    DownloadableSettings settings;
    settings.PlayerId = 77;
    const bool ok = settings.LoadFromJsonText(text);
    if (settings.PlayerId != 77) Fail("the player's id changed", text);
    std::string outside;
    if (!settings.IsWithinBounds(&outside)) Fail("a value outside its bounds was kept", outside);
    if (!ok && DumpOf(settings) != defaults) Fail("a refused text left more than the defaults", text);

    // Accepted exactly when the text is a JSON object (with every number within a double).
    const bool isObject = Json::accept(text) && Json::parse(text).is_object();
    if (ok != isObject) Fail(ok ? "accepted a text that is no JSON object" : "refused a JSON object", text);
    if (isObject) {
        const Json root = Json::parse(text);
        DownloadableSettings copy = settings;
        copy.Fields(TakenAsGiven(root, bounds));
    }

    DownloadableSettings again;
    again.LoadFromJsonText(text);
    if (DumpOf(again) != DumpOf(settings)) Fail("two loads of one text differ", text);
    return 0;
}

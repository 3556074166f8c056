#pragma once
// The record the preferences crash test saves over and over: every field follows from Counter, so a reader
// can tell a whole record from a torn or mixed one.
#include <array>
#include <cstdint>
#include <string>

namespace crash_test {

inline constexpr const char* kKey = "Crash.Record_Default";

struct CrashRecord {
    int64_t Counter = 0;
    std::array<int32_t, 10> Spread{};
    std::string Filler; // its length changes from save to save, so the file grows and shrinks
    uint64_t Check = 0;

    template <class V>
    void Fields(V& visit) {
        visit("Counter", Counter);
        visit("Spread", Spread);
        visit("Filler", Filler);
        visit("Check", Check);
    }

    static CrashRecord For(int64_t counter) {
        CrashRecord r;
        r.Counter = counter;
        for (int i = 0; i < 10; ++i) r.Spread[i] = static_cast<int32_t>(counter * 10 + i);
        r.Filler.assign(static_cast<std::size_t>((counter * 7919) % 4000), static_cast<char>('a' + counter % 26));
        r.Check = static_cast<uint64_t>(counter) * 0x9E3779B97F4A7C15ull;
        return r;
    }

    bool IsWhole() const {
        const CrashRecord expected = For(Counter);
        return Spread == expected.Spread && Filler == expected.Filler && Check == expected.Check;
    }
};

} // namespace crash_test

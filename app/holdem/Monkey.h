#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {
class Runtime;
}

namespace holdem {

// The monkey: frame after frame it clicks, at random, on whatever can be clicked (a button at the top of
// the screen, interactable) and now and then presses one of the game's keys, through the engine's Input.
// It looks for what a player could break: the frame loop must go on, no error may be logged, and the
// campaign bankroll may change only by the stakes and returns the statistics record, and by a reload.
//
// The bankroll is checked whenever a campaign hand reaches its results (the purse then holds the hand's
// return and no stake of the next hand is on the table): the change since the campaign's start must equal
// the change of the statistics' total returned minus total risked. A new campaign (a reload) starts the
// count again at its bankroll.
class Monkey {
public:
    struct Counters {
        int64_t Warnings = 0;
        int64_t Errors = 0;
        std::vector<std::string> FirstErrors;
    };
    // Counts the log's warnings and errors and keeps the first few errors.
    class CountingSink final : public engine::LogSink {
    public:
        void Write(engine::LogLevel level, std::string_view message) override;
        Counters Counts;
    };

    Monkey(engine::Runtime& runtime, uint64_t seed, const Counters& log);
    // Runs `frames` frames; false when something was wrong (Summary() says what).
    bool Run(int64_t frames);
    std::string Summary() const;

private:
    void Act();
    void Check();
    void Rebase();

    engine::Runtime& _runtime;
    engine::SeededRandom _random;
    const Counters& _log;
    int64_t _frame = 0;
    int64_t _clicks = 0;
    int64_t _keys = 0;
    int64_t _handResults = 0;
    int64_t _campaigns = 0;
    int64_t _matches = 0;
    int64_t _sceneLoads = 0;
    std::string _lastScene;
    bool _inResults = false;
    bool _matchOver = false;
    // The campaign's count: its bankroll and the statistics' totals when it was last set.
    int64_t _baseBankroll = 0;
    int64_t _baseReturned = 0;
    int64_t _baseRisked = 0;
    int32_t _baseCampaigns = 0;
    std::vector<std::string> _faults;
};

} // namespace holdem

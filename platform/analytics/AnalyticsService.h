#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One event parameter's value, as the analytics service takes them.
using AnalyticsValue = std::variant<std::string, int32_t, uint64_t, float>;
// Event parameters in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service: its standard game-start and game-over events, each
// with a parameter map.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void GameStart(const AnalyticsParams& params) = 0;
    virtual void GameOver(const AnalyticsParams& params) = 0;
};

} // namespace platform

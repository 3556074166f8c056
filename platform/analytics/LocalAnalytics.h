#pragma once
#include "platform/analytics/AnalyticsService.h"

#include <chrono>
#include <filesystem>
#include <functional>

#include <nlohmann/json.hpp>

namespace platform {

// The analytics service of this machine: every event is appended as one JSON
// line to a local file (by default "analytics.jsonl" in the data directory):
// {"event":"game_start","time":"…","params":{…}} with the parameters in order.
class LocalAnalytics final : public AnalyticsService {
public:
    using TimeSource = std::function<std::chrono::system_clock::time_point()>;

    // `now` stamps the events; none leaves the time out.
    explicit LocalAnalytics(std::filesystem::path file, TimeSource now = {});
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDirectory);

    void GameStart(const AnalyticsParams& params) override;
    void GameOver(const AnalyticsParams& params) override;

    // The line written for an event.
    nlohmann::ordered_json EventLine(const char* event, const AnalyticsParams& params) const;
    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
    TimeSource _now;
};

} // namespace platform

#include "platform/analytics/LocalAnalytics.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/OutsideFile.h"

#include <cmath>
#include <ctime>
#include <system_error>

namespace platform {

LocalAnalytics::LocalAnalytics(std::filesystem::path file, TimeSource now)
    : _file(std::move(file)), _now(std::move(now)) {}

std::filesystem::path LocalAnalytics::DefaultFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "analytics.jsonl";
}

nlohmann::ordered_json LocalAnalytics::EventLine(const char* event, const AnalyticsParams& params) const {
    nlohmann::ordered_json line;
    line["event"] = event;
    if (_now) line["time"] = engine::UtcText(_now());
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& param : params) {
        const std::string& name = param.first;
        std::visit(
            [&map, &name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) {
                    // JSON has no NaN or infinity; such a fee is written as null rather than breaking the line.
                    if (std::isfinite(v)) map[name] = v;
                    else map[name] = nullptr;
                } else if constexpr (std::is_same_v<V, uint64_t>) {
                    // 64-bit ids as text: most readers of JSON lose digits beyond 2^53.
                    map[name] = std::to_string(v);
                } else {
                    map[name] = v;
                }
            },
            param.second);
    }
    line["params"] = std::move(map);
    return line;
}

static void Append(const std::filesystem::path& file, const nlohmann::ordered_json& line) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // One write per line: a line is never interleaved or left half without notice.
    std::string error;
    if (!engine::OutsideFile::Append(
            file, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n", error))
        engine::Log::Error("Could not write analytics event to " + file.string() + " (" + error + ")");
}

void LocalAnalytics::GameStart(const AnalyticsParams& params) { Append(_file, EventLine("game_start", params)); }
void LocalAnalytics::GameOver(const AnalyticsParams& params) { Append(_file, EventLine("game_over", params)); }

} // namespace platform

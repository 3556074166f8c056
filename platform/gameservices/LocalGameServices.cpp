#include "platform/gameservices/LocalGameServices.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/gameservices/JsonFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform {
namespace {

constexpr const char* kWhat = "game services file";

// A whole number that a signed 64-bit integer holds as it stands.
bool IsInt64(const nlohmann::json& value) {
    return value.is_number_integer() &&
           !(value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX));
}

// Only well-formed entries count; anything else in the file is left alone. The numbers were checked to be
// whole 64-bit numbers when the file was read.
int64_t ReadInt(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && IsInt64(*it) ? it->get<int64_t>() : 0;
}

// What the provider keeps must be what it can keep: a leaderboard number that is not a whole 64-bit number
// (or a negative count) would be truncated or wrap, and a best score would be lost to a smaller one. Such a
// file is moved aside whole rather than written over.
bool IsWellFormed(const nlohmann::json& data, std::string& why) {
    for (const char* section : {"Leaderboards", "Achievements"}) {
        auto it = data.find(section);
        if (it != data.end() && !it->is_object()) {
            why = std::string("\"") + section + "\" is a JSON " + it->type_name() + ", not an object";
            return false;
        }
    }
    auto boards = data.find("Leaderboards");
    if (boards == data.end()) return true;
    for (const auto& [id, board] : boards->items()) {
        if (!board.is_object()) continue;
        for (const char* key : {"Best", "Last", "Count"}) {
            auto value = board.find(key);
            if (value == board.end() || !value->is_number()) continue;
            const bool fits = IsInt64(*value) && !(std::string_view(key) == "Count" && value->get<int64_t>() < 0);
            if (!fits) {
                why = "leaderboard \"" + id + "\" " + key + " " + value->dump() + " is not a whole number in range";
                return false;
            }
        }
    }
    return true;
}

} // namespace

LocalGameServices::LocalGameServices(Options options) : _options(std::move(options)) {
    _data = ReadJsonFile(_options.File, kWhat, IsWellFormed, &_writable);
    if (!_data.contains("Leaderboards") || !_data["Leaderboards"].is_object()) _data["Leaderboards"] = nlohmann::json::object();
    if (!_data.contains("Achievements") || !_data["Achievements"].is_object()) _data["Achievements"] = nlohmann::json::object();
}

LocalGameServices::Options LocalGameServices::OptionsIn(const std::filesystem::path& dataDirectory) {
    Options options;
    options.File = dataDirectory / "gameservices.json";
    return options;
}

void LocalGameServices::Authenticate(std::function<void(bool success)> onResult) {
    auto finish = [this, onResult = std::move(onResult)](bool success) {
        _signInShowing = false;
        if (success) _signedIn = true;
        engine::Log::Info(std::string("Game services sign-in ") + (success ? "succeeded" : "failed"));
        if (onResult) onResult(success);
    };
    if (_signedIn) {
        Answer([finish] { finish(true); });
        return;
    }
    if (_signInPresenter && !_signInShowing) {
        // The window's screen answers when the player chooses; the answer is
        // still handed over on a later frame.
        _signInShowing = true;
        _signInPresenter([this, finish](bool success) { Answer([finish, success] { finish(success); }); });
        return;
    }
    const bool success = _options.SignInSucceeds && !_signInShowing;
    Answer([finish, success] { finish(success); });
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool success)> onDone) {
    bool success = _signedIn && !_options.FailReports && !leaderboardId.empty();
    if (success) {
        nlohmann::json& board = _data["Leaderboards"][leaderboardId];
        if (!board.is_object()) board = nlohmann::json::object();
        const int64_t count = ReadInt(board, "Count");
        // A leaderboard keeps the player's best score; the first one counts
        // whatever its sign.
        board["Best"] = count == 0 ? score : std::max(ReadInt(board, "Best"), score);
        board["Last"] = score;
        board["Count"] = count == INT64_MAX ? count : count + 1;
        success = Save();
        if (_changeListener) _changeListener();
    }
    Answer([onDone = std::move(onDone), success] {
        if (onDone) onDone(success);
    });
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double percentComplete,
                                       std::function<void(bool success)> onDone) {
    bool success = _signedIn && !_options.FailReports && !achievementId.empty() && std::isfinite(percentComplete);
    if (success) {
        nlohmann::json& entry = _data["Achievements"][achievementId];
        if (!entry.is_object()) entry = nlohmann::json::object();
        const AchievementState stored = Achievement(achievementId);
        // Progress never goes back, and completion is for good.
        const double percent = std::max(stored.PercentComplete, std::clamp(percentComplete, 0.0, 100.0));
        entry["PercentComplete"] = percent;
        entry["Completed"] = stored.Completed || percent >= 100.0;
        entry["Hidden"] = stored.Hidden;
        success = Save();
        if (_changeListener) _changeListener();
    }
    Answer([onDone = std::move(onDone), success] {
        if (onDone) onDone(success);
    });
}

void LocalGameServices::LoadAchievements(std::function<void(std::vector<AchievementState>)> onLoaded) {
    std::vector<AchievementState> list;
    if (_signedIn) {
        for (const auto& [id, entry] : _data["Achievements"].items()) {
            if (entry.is_object()) list.push_back(Achievement(id));
        }
    }
    Answer([onLoaded = std::move(onLoaded), list = std::move(list)]() mutable {
        if (onLoaded) onLoaded(std::move(list));
    });
}

void LocalGameServices::ShowScreen(Screen screen) {
    if (_screenPresenter) {
        _screenPresenter(screen);
        return;
    }
    if (screen == Screen::Leaderboards) {
        engine::Log::Info("Game services screen: leaderboards");
        for (const auto& [id, board] : _data["Leaderboards"].items()) {
            if (board.is_object()) engine::Log::Info("  " + id + " best " + std::to_string(ReadInt(board, "Best")));
        }
    } else {
        engine::Log::Info("Game services screen: achievements");
        for (const auto& [id, entry] : _data["Achievements"].items()) {
            const AchievementState a = Achievement(id);
            engine::Log::Info("  " + id + " " + std::to_string(static_cast<int>(a.PercentComplete)) + "%" +
                              (a.Completed ? " completed" : ""));
        }
    }
}

void LocalGameServices::Answer(std::function<void()> answer) {
    _pending.push_back(std::move(answer));
    if (_pumpScheduled) return;
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) return;
    _pumpScheduled = true;
    // Answers come at the start of the next frame, whatever scene is loaded.
    std::weak_ptr<int> alive = _alive;
    runtime->Post([this, alive] {
        if (alive.expired()) return;
        _pumpScheduled = false;
        Update();
    });
}

void LocalGameServices::Update() {
    // Only what was queued before this frame; handlers may queue more.
    size_t due = _pending.size();
    while (due-- > 0 && !_pending.empty()) {
        std::function<void()> answer = std::move(_pending.front());
        _pending.pop_front();
        answer();
    }
}

int64_t LocalGameServices::BestScore(const std::string& leaderboardId) const {
    const auto& boards = _data["Leaderboards"];
    auto it = boards.find(leaderboardId);
    return it != boards.end() && it->is_object() ? ReadInt(*it, "Best") : 0;
}

int64_t LocalGameServices::ScoreCount(const std::string& leaderboardId) const {
    const auto& boards = _data["Leaderboards"];
    auto it = boards.find(leaderboardId);
    return it != boards.end() && it->is_object() ? ReadInt(*it, "Count") : 0;
}

bool LocalGameServices::Save() {
    // A file that could not be read stays as it is; what this run reports lives in memory only.
    if (!_writable) return false;
    return WriteJsonFile(_options.File, _data, kWhat);
}

AchievementState LocalGameServices::Achievement(const std::string& achievementId) const {
    AchievementState state;
    state.Id = achievementId;
    const auto& all = _data["Achievements"];
    auto it = all.find(achievementId);
    if (it == all.end() || !it->is_object()) return state;
    const auto percent = it->find("PercentComplete");
    // Reports are clamped on the way in; a hand-edited file may hold anything.
    state.PercentComplete =
        percent != it->end() && percent->is_number() ? std::clamp(percent->get<double>(), 0.0, 100.0) : 0.0;
    const auto completed = it->find("Completed");
    state.Completed = completed != it->end() && completed->is_boolean() && completed->get<bool>();
    const auto hidden = it->find("Hidden");
    state.Hidden = hidden != it->end() && hidden->is_boolean() && hidden->get<bool>();
    return state;
}

} // namespace platform

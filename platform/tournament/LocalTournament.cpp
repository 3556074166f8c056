/*
 * Runs tournament matches described in a local JSON file and keeps their scores in a JSON history.
 * A launch stores the delegate and brings up the screens. Beginning a match reads the file afresh,
 * seeds the generator and calls the delegate, and a reported score goes into the history and
 * brings the screens back. The showing and in-progress flags gate these steps, and each is updated
 * before the delegate or presenter is called, since either may call straight back in. Parsing is
 * lenient: a bad field costs a warning and that field, and seldom the whole match.
 */
#include "platform/tournament/LocalTournament.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/OutsideFile.h"
#include "platform/gameservices/JsonFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace platform {
namespace {

using OrderedJson = nlohmann::ordered_json;
constexpr const char* kMatchWhat = "tournament file";
constexpr const char* kHistoryWhat = "tournament history";

void Warn(const std::string& where, const std::string& problem) {
    engine::Log::Warning("Tournament file: " + where + " " + problem);
}

// A 64-bit id written as a JSON number or as decimal text (ids beyond 2^53
// survive only as text in most JSON writers).
std::optional<uint64_t> ReadId(const OrderedJson& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>();
    // This test is also true for unsigned numbers, so the unsigned case has to be taken first: an
    // id above 2^63 - 1 would turn negative here and be refused. Only signed values are left, and
    // -5 gives no id.
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v >= 0) return static_cast<uint64_t>(v);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        uint64_t v = 0;
        const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // The whole text must be one decimal number: "12a" stops before the end, "" and "-1" do
        // not parse, and a value past 2^64 - 1 sets an error code.
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return v;
    }
    // Numbers with a fraction part end here as well, so 1001.0 is no id.
    return std::nullopt;
}

// Reports success through `ok`, because an empty string is itself a valid parameter value. Null,
// lists and objects are refused.
std::string ParamText(const OrderedJson& value, bool& ok) {
    ok = true;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    // The number's JSON text, so 300 becomes "300" and ends up the same as if the file had quoted
    // it.
    if (value.is_number()) return value.dump();
    ok = false;
    return {};
}

// Appends one player to `info`. Bad fields are left at their defaults and the player still counts,
// so an empty object adds an entrant with no name and no id. A null name or id means unset and
// passes without a warning.
void ReadPlayer(const OrderedJson& json, const std::string& where, MatchInfo& info) {
    if (!json.is_object()) {
        Warn(where, "is not an object; skipped");
        return;
    }
    MatchPlayer player;
    if (auto it = json.find("DisplayName"); it != json.end() && !it->is_null()) {
        if (it->is_string()) player.DisplayName = it->get<std::string>();
        else Warn(where + ".DisplayName", "is not text; left unset");
    }
    if (auto it = json.find("Id"); it != json.end() && !it->is_null()) {
        player.Id = ReadId(*it);
        if (!player.Id) Warn(where + ".Id", "is not a 64-bit id; left unset");
    }
    if (auto it = json.find("IsCurrentPlayer"); it != json.end()) {
        if (it->is_boolean()) player.IsCurrentPlayer = it->get<bool>();
        else Warn(where + ".IsCurrentPlayer", "is not true or false; taken as false");
    }
    info.Players.push_back(std::move(player));
}

// Only a value that is not an object, or one without a usable Id, loses the whole match. `where`
// is the path shown in warnings and grows on the way down, as in Matches[0].Players[1].Id.
std::optional<LocalTournament::LocalMatch> ReadMatch(const OrderedJson& json, const std::string& where) {
    if (!json.is_object()) {
        Warn(where, "is not an object; skipped");
        return std::nullopt;
    }
    LocalTournament::LocalMatch match;
    MatchInfo& info = match.Info;
    auto id = json.find("Id");
    std::optional<uint64_t> matchId = id != json.end() ? ReadId(*id) : std::nullopt;
    if (!matchId) {
        Warn(where + ".Id", "is missing or not a 64-bit id; match skipped");
        return std::nullopt;
    }
    info.Id = *matchId;
    // Set before "Seed" is looked at, so a missing seed and an unreadable one both leave the id in
    // place.
    match.Seed = info.Id;
    if (auto it = json.find("Seed"); it != json.end()) {
        if (auto seed = ReadId(*it)) match.Seed = *seed;
        else Warn(where + ".Seed", "is not a 64-bit number; the match id seeds the deals");
    }
    // Tells an explicit false from no usable answer. Only the latter is derived from the entry
    // terms at the end.
    bool practiceSet = false;
    if (auto it = json.find("Practice"); it != json.end()) {
        if (it->is_boolean()) {
            match.Practice = it->get<bool>();
            practiceSet = true;
        } else {
            Warn(where + ".Practice", "is not true or false; a free match is a practice match");
        }
    }
    if (auto it = json.find("Name"); it != json.end()) {
        if (it->is_string()) info.Name = it->get<std::string>();
        else Warn(where + ".Name", "is not text; left empty");
    }
    if (auto it = json.find("IsCash"); it != json.end()) {
        if (it->is_boolean()) info.IsCash = it->get<bool>();
        else Warn(where + ".IsCash", "is not true or false; left unset");
    }
    if (auto it = json.find("EntryCash"); it != json.end()) {
        // The range is checked as a double first, since converting a value beyond float's range is
        // undefined; 1e39 is refused. The type test leads because get<double>() throws on text.
        const bool ok = it->is_number() && std::isfinite(it->get<double>()) &&
                        std::fabs(it->get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
        if (ok) info.EntryCash = static_cast<float>(it->get<double>());
        else Warn(where + ".EntryCash", "is not a number; left unset");
    }
    if (auto it = json.find("EntryPoints"); it != json.end()) {
        // Large unsigned values are ruled out before the signed read: 2^64 - 1 would come back
        // from get<int64_t>() as -1 and pass the range test.
        const bool ok = it->is_number_integer() && !(it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX) &&
                        it->get<int64_t>() >= INT32_MIN && it->get<int64_t>() <= INT32_MAX;
        if (ok) info.EntryPoints = static_cast<int32_t>(it->get<int64_t>());
        else Warn(where + ".EntryPoints", "is not a 32-bit whole number; left unset");
    }
    if (auto it = json.find("Players"); it != json.end()) {
        if (it->is_array()) {
            for (size_t i = 0; i < it->size(); ++i) {
                ReadPlayer((*it)[i], where + ".Players[" + std::to_string(i) + "]", info);
            }
        } else {
            Warn(where + ".Players", "is not a list; no players");
        }
    }
    if (auto it = json.find("GameParams"); it != json.end()) {
        if (it->is_object()) {
            for (const auto& [key, value] : it->items()) {
                bool ok = false;
                std::string text = ParamText(value, ok);
                if (ok) info.SetGameParam(key, std::move(text));
                else Warn(where + ".GameParams." + key, "is not text or a number; skipped");
            }
        } else {
            Warn(where + ".GameParams", "is not an object; no game parameters");
        }
    }
    // Has to follow the reading of IsCash and EntryPoints. Unset terms count as free: a match with
    // neither is practice, while IsCash true or EntryPoints 50 makes it a regular one.
    if (!practiceSet) match.Practice = !info.IsCash.value_or(false) && info.EntryPoints.value_or(0) <= 0;
    return match;
}


// Spreads nearby seeds (match 1001, 1002, ...) far apart before they seed the deals.
uint64_t MixSeed(uint64_t seed) {
    // The SplitMix64 step, relying on unsigned 64-bit wraparound. Each operation can be undone, so
    // two different seeds never mix to the same value. Changing a constant or a shift changes the
    // cards of the matches in existing files.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

// `error` is written only on failure, so the caller passes in an empty string and can then tell a
// broken file from one that offers no matches.
std::vector<LocalTournament::LocalMatch> LocalTournament::ParseMatchFile(std::string_view text, std::string* error) {
    std::vector<LocalMatch> matches;
    OrderedJson root;
    std::string parseError;
    const bool parsed = engine::OutsideFile::ParseJson(text, root, parseError);
    // Each use comes before the first match is added, so the list it returns is empty.
    auto fail = [&](const std::string& message) {
        if (error != nullptr) *error = message;
        return matches;
    };
    if (!parsed) return fail("not JSON (" + parseError + ")");
    if (!root.is_object()) return fail("not a JSON object");
    auto list = root.find("Matches");
    if (list == root.end() || !list->is_array()) return fail("no \"Matches\" list");
    for (size_t i = 0; i < list->size(); ++i) {
        // Skipped entries leave no gap, so the index BeginMatch takes counts usable matches, not
        // file positions: if Matches[0] is malformed, index 0 is the file's Matches[1].
        if (auto match = ReadMatch((*list)[i], "Matches[" + std::to_string(i) + "]")) {
            matches.push_back(std::move(*match));
        }
    }
    return matches;
}

nlohmann::ordered_json LocalTournament::SampleMatchFile() {
    // nlohmann turns a braced list into an object only when every element is a pair starting with
    // a string. The players are objects themselves, so their list stays an array.
    OrderedJson practice = {
        {"Id", 1001},
        {"Name", "Practice Showdown"},
        {"Practice", true},
        {"IsCash", false},
        {"EntryPoints", 0},
        {"Players",
         {{{"DisplayName", "You"}, {"Id", 1}, {"IsCurrentPlayer", true}},
          {{"DisplayName", "Ace Rival"}, {"Id", 2}, {"IsCurrentPlayer", false}}}},
        {"GameParams", {{"TimeAllotment", "300"}}},
    };
    // Has no "Practice" or "Seed": ReadMatch derives a regular match from IsCash and seeds it with
    // the id, 2002.
    OrderedJson cash = {
        {"Id", 2002},
        {"Name", "Friday Cash Showdown"},
        {"IsCash", true},
        {"EntryCash", 1.5},
        {"Players", {{{"DisplayName", "You"}, {"Id", 1}, {"IsCurrentPlayer", true}}}},
        {"GameParams", {{"TimeAllotment", "240"}}},
    };
    return OrderedJson{{"Matches", {practice, cash}}};
}

// Headless stays at Wait and Now stays empty, so history entries carry no time unless the caller
// sets a clock.
LocalTournament::Options LocalTournament::OptionsIn(const std::filesystem::path& dataDirectory) {
    Options options;
    options.MatchFile = dataDirectory / "tournament.json";
    options.HistoryFile = dataDirectory / "tournament_history.json";
    return options;
}

LocalTournament::LocalTournament(Options options) : _options(std::move(options)) {
    std::error_code ec;
    // An empty path turns the sample off. An existing file is left as it is, even when its content
    // does not parse.
    if (!_options.MatchFile.empty() && !std::filesystem::exists(_options.MatchFile, ec)) {
        if (WriteFileAtomically(_options.MatchFile, SampleMatchFile().dump(2) + "\n", kMatchWhat)) {
            engine::Log::Info("Tournament file written with sample matches: " + _options.MatchFile.string());
        }
    }
    // A history of another shape is moved aside before the first result would be written over it.
    const auto shape = [](const nlohmann::json& value, std::string& why) {
        // A value without "Results" passes and counts as an empty history; only a "Results" of
        // another type fails.
        auto results = value.find("Results");
        if (results == value.end() || results->is_array()) return true;
        why = std::string("\"Results\" is a JSON ") + results->type_name() + ", not a list";
        return false;
    };
    // `_historyWritable` is filled in here and later decides whether ReportFinalScore writes the
    // file at all.
    const nlohmann::json stored = ReadJsonFile(_options.HistoryFile, kHistoryWhat, shape, &_historyWritable);
    auto results = stored.find("Results");
    if (results != stored.end() && results->is_array()) _history = *results;
}

LocalTournament::~LocalTournament() {
    // Removes only itself; another platform installed in the meantime stays.
    if (CurrentTournamentPlatform() == this) SetCurrentTournamentPlatform(nullptr);
}

std::vector<LocalTournament::LocalMatch> LocalTournament::AvailableMatches() const {
    engine::OutsideFile::Result read = engine::OutsideFile::Read(_options.MatchFile);
    if (read.State != engine::OutsideFile::Status::Read) {
        engine::Log::Error("Tournament file not readable: " + _options.MatchFile.string() +
                           (read.Error.empty() ? std::string(" (missing)") : " (" + read.Error + ")"));
        // BeginMatch sees this empty list as an index out of range, so an unreadable file and a
        // missing match both end in false there.
        return {};
    }
    std::string error;
    std::vector<LocalMatch> matches = ParseMatchFile(read.Text, &error);
    if (!error.empty()) engine::Log::Error("Tournament file " + _options.MatchFile.string() + ": " + error);
    return matches;
}

size_t LocalTournament::ResultCount(uint64_t matchId) const {
    if (!_history.is_array()) return 0;
    const std::string id = std::to_string(matchId);
    return static_cast<size_t>(std::count_if(_history.begin(), _history.end(), [&id, matchId](const nlohmann::json& entry) {
        if (!entry.is_object()) return false;
        auto it = entry.find("MatchId");
        if (it == entry.end()) return false;
        // ReportFinalScore stores the id as text; an entry holding it as a number is counted too.
        return (it->is_string() && it->get_ref<const std::string&>() == id) ||
               (it->is_number_unsigned() && it->get<uint64_t>() == matchId);
    }));
}

uint64_t LocalTournament::DealSeed(const LocalMatch& match) const {
    // A match deals the same for everyone who plays it. A practice match is replayed by one player, who
    // should not meet the same three rounds again: its n-th play (n results already kept) deals from the
    // seed mixed with n, so a history replays the same way, and the first play deals as the seed alone.
    const uint64_t base = MixSeed(match.Seed);
    // With two results kept, the third play deals from MixSeed(base ^ 2). The history is the only
    // counter, so a practice match abandoned without a score deals the same cards when begun
    // again.
    const size_t plays = match.Practice ? ResultCount(match.Info.Id) : 0;
    return plays == 0 ? base : MixSeed(base ^ static_cast<uint64_t>(plays));
}

float LocalTournament::RandomValue() {
    // Draws outside a match go to the engine's generator and leave `_random` alone. During a match
    // each call advances `_random`, so equal deals need the same calls in the same order.
    if (!_inProgress) return engine::CurrentRandom().Value();
    return _random.Value();
}

void LocalTournament::LaunchPlatform(std::shared_ptr<TournamentMatchDelegate> matchDelegate) {
    // Refused before anything changes, so a match in progress goes on.
    if (!matchDelegate) {
        engine::Log::Warning("Tournament platform launched without a match delegate");
        return;
    }
    if (_inProgress) {
        engine::Log::Warning("Tournament platform launched during a match; the match is abandoned");
        // No result is recorded for the abandoned match, and `_current` keeps describing it until
        // another begins.
        _inProgress = false;
    }
    _delegate = std::move(matchDelegate);
    ShowScreens();
    // With a presenter the screens decide what follows; they may even have begun a match or exited
    // by now.
    if (_presenter) return;
    switch (_options.Headless) {
    case HeadlessLaunch::Wait: break;
    case HeadlessLaunch::BeginFirstMatch:
        // A file without a usable match would leave the launch unanswered, so the delegate gets
        // the exit call instead.
        if (!BeginMatch(0)) Exit();
        break;
    case HeadlessLaunch::Exit: Exit(); break;
    }
}

void LocalTournament::ShowScreens() {
    // Set before the presenter runs, because BeginMatch and Exit refuse while it is false and the
    // presenter may call them directly.
    _showing = true;
    if (_presenter) _presenter();
}

bool LocalTournament::BeginMatch(size_t index) {
    if (!_showing || !_delegate) {
        engine::Log::Warning("Tournament match cannot begin: the platform is not launched");
        return false;
    }
    std::vector<LocalMatch> matches = AvailableMatches();
    if (index >= matches.size()) {
        engine::Log::Error("Tournament file has no match " + std::to_string(index));
        return false;
    }
    // The seed and the play count both need the match's id, so they are taken before Info is moved
    // out of the list.
    const uint64_t seed = DealSeed(matches[index]);
    const size_t plays = matches[index].Practice ? ResultCount(matches[index].Info.Id) : 0;
    _current = std::move(matches[index].Info);
    _random.Reseed(seed);
    // The state is complete before the delegate is called, so cards dealt inside the callback
    // already come from the match's generator.
    _inProgress = true;
    _showing = false;
    engine::Log::Info("Tournament match begins: " + std::to_string(_current->Id) + " " + _current->Name);
    if (plays > 0) {
        engine::Log::Info("Practice match " + std::to_string(_current->Id) + ": deal " + std::to_string(plays + 1) +
                          ", after " + std::to_string(plays) + (plays == 1 ? " result" : " results") +
                          " in the history");
    }
    // The delegate may relaunch from its callback; keep it alive through the call.
    std::shared_ptr<TournamentMatchDelegate> matchDelegate = _delegate;
    // The pointer leads into `_current` and holds until the next match replaces it. `_delegate` is
    // kept, as the screens after the score answer through it.
    matchDelegate->OnMatchWillBegin(&*_current);
    return true;
}

bool LocalTournament::Exit() {
    if (!_showing || !_delegate) {
        engine::Log::Warning("Tournament platform is not showing; nothing to exit");
        return false;
    }
    _showing = false;
    // Moved out before the call, so a relaunch from inside the callback can store its new delegate
    // without losing it afterwards.
    std::shared_ptr<TournamentMatchDelegate> matchDelegate = std::move(_delegate);
    matchDelegate->OnTournamentPlatformWillExit();
    return true;
}

void LocalTournament::ReportFinalScore(int32_t score) {
    // A second report for the same match lands here, since the first one cleared `_inProgress`; a
    // score is not recorded twice.
    if (!_inProgress || !_current) {
        engine::Log::Warning("No tournament match in progress; final score " + std::to_string(score) + " not recorded");
        // A submit must always lead somewhere. While the screens are up they will (play or back); otherwise
        // the game goes back to its menu, through the delegate of the last launch or the game's own.
        if (_showing) return;
        // The launch's delegate is given up with this one call, while the default is copied and
        // remains for later reports.
        std::shared_ptr<TournamentMatchDelegate> matchDelegate = _delegate ? std::move(_delegate) : _default;
        if (matchDelegate) matchDelegate->OnTournamentPlatformWillExit();
        return;
    }
    nlohmann::json entry = {{"MatchId", std::to_string(_current->Id)}, {"MatchName", _current->Name}};
    // The first player marked as current is the one recorded. If none is marked, the entry has no
    // player fields.
    for (const MatchPlayer& player : _current->Players) {
        if (!player.IsCurrentPlayer) continue;
        if (player.Id) entry["PlayerId"] = std::to_string(*player.Id);
        if (player.DisplayName) entry["PlayerName"] = *player.DisplayName;
        break;
    }
    entry["Score"] = score;
    if (_options.Now) entry["ReportedAt"] = engine::UtcText(_options.Now());
    // Added even when the file may not be written, so practice deals still move on during this
    // run.
    _history.push_back(std::move(entry));
    // A failed write is logged; the result stays in memory and goes out with the next one. A history file
    // that could not be read is never written over.
    if (_historyWritable) WriteJsonFile(_options.HistoryFile, nlohmann::json{{"Results", _history}}, kHistoryWhat);
    engine::Log::Info("Tournament final score " + std::to_string(score) + " recorded for match " +
                      std::to_string(_current->Id) + (_historyWritable ? "" : " (for this run only)"));
    // Cleared before the screens return: a presenter may begin the next match at once, and
    // clearing it later would end that match.
    _inProgress = false;
    _lastReported = score;
    // Back to the platform's own screens, as after any match; they end in exactly one delegate call (play
    // again or leave). Without a delegate to answer through, the game's own takes it back to the menu.
    if (!_delegate && _default) _delegate = _default;
    // Without a delegate the screens stay down, as BeginMatch and Exit would both refuse.
    if (!_delegate) return;
    // A headless run set to BeginFirstMatch plays one match per launch, because what follows exits
    // and does not begin another.
    ShowScreens();
    // With no screens to show, a run that was told not to wait leaves after its match.
    if (!_presenter && _options.Headless != HeadlessLaunch::Wait) Exit();
}

} // namespace platform

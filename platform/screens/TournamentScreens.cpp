/*
 * Shows the local tournament's lobby: the open matches with their play buttons, the last score and
 * the recent results. The constructor registers Present with the tournament; Present has
 * BuildLobby lay out a new lobby from the tournament's data at that moment. The matches and
 * results are not refreshed afterwards, so they are a snapshot. Clicks are handled by
 * TournamentLobbyView, which gets the tournament and its buttons from BuildLobby.
 */
#include "platform/screens/TournamentScreens.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/screens/ScreenKit.h"
#include "platform/screens/TournamentLobbyView.h"
#include "platform/tournament/LocalTournament.h"

namespace platform {

namespace {

using engine::GameObject;
using engine::Text;
using Align = engine::Text::Alignment;
using Colors = ScreenKit::Colors;

// An absent flag counts as not cash and an absent fee as zero. A cash fee of 2.5 reads $2.50 and
// 1500 points read 1,500 pts; zero or fewer points fall through to Free entry.
std::string EntryText(const MatchInfo& info) {
    if (info.IsCash.value_or(false)) {
        char fee[32];
        std::snprintf(fee, sizeof fee, "$%.2f", static_cast<double>(info.EntryCash.value_or(0.0f)));
        return std::string("Cash match · entry ") + fee;
    }
    const int32_t points = info.EntryPoints.value_or(0);
    return points > 0 ? "Points match · entry " + ScreenKit::Grouped(points) + " pts" : "Free entry";
}

// Joins the parts that apply: a free match with 3 players and a TimeAllotment of 90 reads Free
// entry · 3 players · 90 s. Without that parameter the time is left out.
std::string MatchDetails(const LocalTournament::LocalMatch& match) {
    const MatchInfo& info = match.Info;
    // A practice match is the player's alone and deals afresh each time: that is what it says, not who else
    // entered.
    std::string text = match.Practice ? std::string("Practice · new cards each play") : EntryText(info);
    if (!match.Practice)
        text += " · " + std::to_string(info.Players.size()) + (info.Players.size() == 1 ? " player" : " players");
    if (const std::string* time = info.FindGameParam("TimeAllotment")) text += " · " + *time + " s";
    return text;
}

} // namespace

TournamentScreens::TournamentScreens(engine::Runtime& runtime, LocalTournament& tournament)
    : _runtime(runtime), _tournament(tournament) {
    _tournament.SetScreenPresenter([this] { Present(); });
}

// The presenter holds a bare this pointer, so it is taken back before anything else; the
// tournament therefore has to outlive this object.
TournamentScreens::~TournamentScreens() {
    _tournament.SetScreenPresenter({});
    if (TournamentLobbyView* lobby = Lobby()) lobby->Object().Destroy();
}

// The life token is tested before the pointer is followed, because the lobby closes itself and
// _lobby may then point at a freed object. Callers only have to test for null.
TournamentLobbyView* TournamentScreens::Lobby() const {
    if (_lobbyLife.expired() || !_lobby || _lobby->IsDestroyed()) return nullptr;
    return _lobby;
}

void TournamentScreens::Present() {
    if (TournamentLobbyView* old = Lobby()) old->Object().Destroy();
    // The scope spans the whole build. The view's OnCreate binds buttons that BuildLobby hands
    // over only after adding the view, so that hook must not run before BuildLobby is done.
    engine::Runtime::BuildScope scope(_runtime);
    GameObject& root = _runtime.Scenes().PersistentScene().CreateObject(RootName);
    root.AddComponent<engine::RectTransform>().Stretch();
    _lobby = &BuildLobby(root, _tournament);
    _lobbyLife = _lobby->LifeToken();
}

TournamentLobbyView& TournamentScreens::BuildLobby(GameObject& parent, LocalTournament& tournament) {
    GameObject& screen = ScreenKit::AddModalLayer(parent, "Screen", {0.04f, 0.05f, 0.10f, 1.0f});
    auto& view = screen.AddComponent<TournamentLobbyView>();
    view.Platform = &tournament;

    // Header band: the platform's own brand, so it reads as a different app over the game.
    ScreenKit::AddPanel(screen, "Header", 0.0f, 0.0f, 1080.0f, 260.0f, Colors::Accent);
    ScreenKit::AddLabel(screen, "TitleTxt", "TOURNAMENTS", 60.0f, 60.0f, 960.0f, 100.0f, 76.0f, Align::MiddleCenter)
        .Bold = true;
    ScreenKit::AddLabel(screen, "SubtitleTxt", "Compete for the best Showdown score", 60.0f, 160.0f, 960.0f, 60.0f,
                        34.0f, Align::MiddleCenter, Colors::TextDim);

    // The running top edge of the next block. Each block adds its height plus a gap, so optional
    // parts push the rest down: the result panel is 150 high and adds 180.
    float y = 300.0f;
    if (const std::optional<int32_t>& last = tournament.LastReportedScore()) {
        ScreenKit::AddPanel(screen, "LastResult", 60.0f, y, 960.0f, 150.0f, {0.30f, 0.24f, 0.06f, 1.0f});
        ScreenKit::AddLabel(screen, "LastResultTitleTxt", "Score submitted", 100.0f, y + 14.0f, 880.0f, 50.0f, 34.0f,
                            Align::MiddleCenter, Colors::TextDim);
        ScreenKit::AddLabel(screen, "LastResultTxt", ScreenKit::Grouped(*last) + " pts", 100.0f, y + 62.0f, 880.0f, 76.0f,
                            64.0f, Align::MiddleCenter, Colors::Gold)
            .Bold = true;
        y += 180.0f;
    }

    ScreenKit::AddLabel(screen, "MatchesTitleTxt", "Matches", 60.0f, y, 960.0f, 60.0f, 40.0f).Bold = true;
    y += 70.0f;
    GameObject& matches = screen.CreateChild("Matches");
    // Covers the canvas from its corner, so the cards can use the same running y as the screen.
    ScreenKit::PlaceTopLeft(matches, 0.0f, 0.0f, 1080.0f, 1920.0f);
    const std::vector<LocalTournament::LocalMatch> available = tournament.AvailableMatches();
    const size_t shown = std::min<size_t>(available.size(), 4);
    for (size_t i = 0; i < shown; ++i) {
        const MatchInfo& info = available[i].Info;
        const std::string index = std::to_string(i);
        GameObject& card = matches.CreateChild("Match" + index);
        ScreenKit::PlaceTopLeft(card, 60.0f, y, 960.0f, 170.0f);
        card.AddComponent<engine::Image>(engine::Sprite("ui/panel")).SetColor(Colors::Card);
        card.GetComponent<engine::Image>()->RaycastTarget = false;
        ScreenKit::AddLabel(card, "NameTxt", info.Name.empty() ? "Match " + std::to_string(info.Id) : info.Name, 36.0f,
                            24.0f, 600.0f, 64.0f, 44.0f)
            .Bold = true;
        ScreenKit::AddLabel(card, "DetailsTxt", MatchDetails(available[i]), 36.0f, 96.0f, 640.0f, 50.0f, 28.0f,
                            Align::MiddleLeft, Colors::TextDim);
        // One button is added per card, in order, so its position in PlayBtns is the match's
        // index, which the view passes to BeginMatch. Skipping a card here would shift the rest.
        view.PlayBtns.push_back(
            &ScreenKit::AddButton(card, "PlayMatchBtn_" + index, "Play", 700.0f, 35.0f, 230.0f, 100.0f, Colors::Go));
        y += 190.0f;
    }
    if (available.empty()) {
        ScreenKit::AddLabel(matches, "NoMatchesTxt", "No matches are open right now.", 60.0f, y, 960.0f, 80.0f, 36.0f,
                            Align::MiddleCenter, Colors::TextDim);
        y += 100.0f;
    }

    y += 20.0f;
    ScreenKit::AddLabel(screen, "HistoryTitleTxt", "Your results", 60.0f, y, 960.0f, 60.0f, 40.0f).Bold = true;
    y += 70.0f;
    const nlohmann::json& history = tournament.History();
    const size_t count = history.is_array() ? history.size() : 0;
    const float rowHeight = 96.0f;
    // As many of the newest results as fit above the status line (up to six), however many matches the
    // file lists above them.
    const float room = 1690.0f - y - 30.0f;
    // With four matches and no last score y is 1220 here, so room is 440 and 4 rows fit; with a
    // last score room is 260 and 2 fit. The fallback of 1 also keeps a negative room away from the
    // cast to an unsigned type.
    const size_t fits = room > rowHeight ? static_cast<size_t>(room / rowHeight) : 1;
    const size_t rows = std::min<size_t>({count, 6, fits});
    const float panelHeight = rows == 0 ? 120.0f : 30.0f + rowHeight * static_cast<float>(rows);
    ScreenKit::AddPanel(screen, "HistoryPanel", 60.0f, y, 960.0f, panelHeight, Colors::Card);
    if (rows == 0) {
        ScreenKit::AddLabel(screen, "HistoryTxt", "No results yet: play a match to get on the board.", 100.0f,
                            y + 20.0f, 880.0f, 80.0f, 32.0f, Align::MiddleCenter, Colors::TextDim);
    }
    GameObject& results = screen.CreateChild("Results");
    ScreenKit::PlaceTopLeft(results, 60.0f, y + 15.0f, 960.0f, panelHeight - 30.0f);
    for (size_t k = 0; k < rows; ++k) {
        // Newest first.
        const nlohmann::json& entry = history[count - 1 - k];
        GameObject& row = results.CreateChild("Result" + std::to_string(k));
        ScreenKit::PlaceTopLeft(row, 0.0f, rowHeight * static_cast<float>(k), 960.0f, rowHeight);
        std::string when = entry.value("ReportedAt", std::string());
        // Drops whatever follows the first ten characters; shorter or empty text stays as it is.
        if (when.size() >= 10) when = when.substr(0, 10);
        // A missing or non-integer score shows as 0 pts.
        const int64_t score =
            entry.contains("Score") && entry["Score"].is_number_integer() ? entry["Score"].get<int64_t>() : 0;
        ScreenKit::AddLabel(row, "NameTxt", entry.value("MatchName", std::string("Match")), 40.0f, 8.0f, 600.0f, 50.0f,
                            36.0f)
            .Bold = true;
        ScreenKit::AddLabel(row, "DateTxt", when, 40.0f, 56.0f, 600.0f, 34.0f, 26.0f, Align::MiddleLeft, Colors::TextDim);
        ScreenKit::AddLabel(row, "ScoreTxt", ScreenKit::Grouped(score) + " pts", 600.0f, 8.0f, 320.0f, 80.0f, 44.0f,
                            Align::MiddleRight, Colors::Gold)
            .Bold = true;
    }

    // Starts blank; the view writes here when a match is refused.
    view.StatusTxt = &ScreenKit::AddLabel(screen, "StatusTxt", "", 60.0f, 1700.0f, 960.0f, 50.0f, 30.0f,
                                          Align::MiddleCenter, Colors::Gold);
    view.BackBtn = &ScreenKit::AddButton(screen, "LobbyBackBtn", "Back", 340.0f, 1770.0f, 400.0f, 110.0f, Colors::Quiet);
    view.BackBtn->Object().AddComponent<engine::KeyShortcut>("back");
    // With no matches there is no first button to take the key, and calling front on an empty
    // vector is undefined.
    if (!view.PlayBtns.empty()) view.PlayBtns.front()->Object().AddComponent<engine::KeyShortcut>("Return");
    return view;
}

} // namespace platform

/*
 * Shows the sign-in prompt and the leaderboard or achievement list of the local game services, and
 * hands the prompt's answer back to them. The constructor hooks three callbacks into the services:
 * two open a screen, the third makes Refresh rewrite the open list. PresentScreen builds rows with
 * blank values and ends by calling Refresh, so the first fill and later updates share one path.
 * Each open screen is held as a Shown, a root pointer with a life token that is checked before the
 * pointer is used.
 */
#include "platform/screens/GameServicesScreens.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "platform/gameservices/LocalGameServices.h"
#include "platform/screens/ScreenKit.h"

namespace platform {

namespace {

using engine::GameObject;
using Align = engine::Text::Alignment;
using Colors = ScreenKit::Colors;

constexpr engine::Color kBrand{0.10f, 0.52f, 0.46f, 1.0f};
// The step from one row's top to the next, not the height of a row's box. Content height, wheel
// step and key step are derived from it; the offsets inside a row are fixed numbers.
constexpr float kRowHeight = 120.0f;
// An achievement's progress bar, left of its per cent.
constexpr float kBarWidth = 700.0f;

// A component that does nothing but give the screens' objects a life token to watch.
class ScreenRoot final : public engine::Component {};

// The Up and Down keys move a list as the wheel does, for a player at the keyboard.
class ListKeys final : public engine::Component {
public:
    engine::ScrollView* Scroll = nullptr;

protected:
    // One press moves the list by a whole row, 120 units. A positive y goes towards later rows, so
    // Down adds and Up subtracts.
    void OnUpdate(float) override {
        if (!Scroll) return;
        const engine::Input& input = GetRuntime().GetInput();
        if (input.GetKeyDown("Down")) Scroll->ScrollBy({0.0f, kRowHeight});
        if (input.GetKeyDown("Up")) Scroll->ScrollBy({0.0f, -kRowHeight});
    }
};

} // namespace

// The order of the tests matters: Root may point at a freed object once the scene has dropped it,
// so the token is looked at before Root is followed. IsDestroyed then catches an object that is
// marked for removal but still in memory.
bool GameServicesScreens::Shown::Alive() const { return Root && !Life.expired() && !Root->IsDestroyed(); }

void GameServicesScreens::Shown::Destroy() {
    if (Alive()) Root->Destroy();
    Root = nullptr;
    Life.reset();
}

// The callbacks keep a bare this pointer, so the destructor has to take them back. It calls the
// services to do so, which means they must outlive this object.
GameServicesScreens::GameServicesScreens(engine::Runtime& runtime, LocalGameServices& services)
    : _runtime(runtime), _services(services) {
    _services.SetSignInPresenter([this](std::function<void(bool)> answer) { PresentSignIn(std::move(answer)); });
    _services.SetScreenPresenter([this](GameServices::Screen screen) { PresentScreen(screen); });
    _services.SetChangeListener([this] { Refresh(); });
}

GameServicesScreens::~GameServicesScreens() {
    _services.SetSignInPresenter({});
    _services.SetScreenPresenter({});
    _services.SetChangeListener({});
    // Going away with the provider: nobody is left to hear an answer.
    _pendingAnswer = nullptr;
    _signIn.Destroy();
    _screen.Destroy();
}

// Call it before a list is opened. PresentScreen writes the titles once and Refresh finds rows by
// their index in these vectors, so catalog and rows have to keep the same order while a list is
// up.
void GameServicesScreens::SetCatalog(std::vector<CatalogEntry> leaderboards, std::vector<CatalogEntry> achievements) {
    _leaderboards = std::move(leaderboards);
    _achievements = std::move(achievements);
}

bool GameServicesScreens::IsSignInShowing() const { return _signIn.Alive(); }
bool GameServicesScreens::IsScreenShowing() const { return _screen.Alive(); }

// Both screens are down and the slot is emptied before the answer is called, so a callback that
// opens a new prompt does not get it closed again, and one that calls CloseAll finds nothing left
// to answer.
void GameServicesScreens::CloseAll() {
    _signIn.Destroy();
    _screen.Destroy();
    if (auto answer = std::exchange(_pendingAnswer, nullptr); answer && *answer) (*answer)(false);
}

// The token comes from a ScreenRoot added to the root for this purpose, so it expires with the
// root.
GameServicesScreens::Shown GameServicesScreens::Track(GameObject& root) {
    Shown shown;
    shown.Root = &root;
    shown.Life = root.AddComponent<ScreenRoot>().LifeToken();
    return shown;
}

void GameServicesScreens::PresentSignIn(std::function<void(bool success)> answer) {
    // A second prompt replaces the first, which is answered "no" so nobody waits for ever.
    if (auto previous = std::exchange(_pendingAnswer, nullptr); previous && *previous) (*previous)(false);
    _signIn.Destroy();
    // The shared pointer gives each prompt an identity: two std::function objects cannot be
    // compared, two pointers can. It is set even when the answer itself is empty, so the function
    // inside is tested separately before it is called.
    _pendingAnswer = std::make_shared<std::function<void(bool)>>(std::move(answer));

    engine::Runtime::BuildScope scope(_runtime);
    GameObject& root = _runtime.Scenes().PersistentScene().CreateObject(SignInRootName);
    root.AddComponent<engine::RectTransform>().Stretch();
    _signIn = Track(root);
    GameObject& layer = ScreenKit::AddModalLayer(root, "Screen");
    ScreenKit::AddPanel(layer, "Card", 90.0f, 560.0f, 900.0f, 760.0f, Colors::Sheet);
    ScreenKit::AddPanel(layer, "Badge", 440.0f, 610.0f, 200.0f, 200.0f, kBrand);
    ScreenKit::AddLabel(layer, "BadgeTxt", "GS", 440.0f, 610.0f, 200.0f, 200.0f, 90.0f, Align::MiddleCenter).Bold = true;
    ScreenKit::AddLabel(layer, "TitleTxt", "Game Services", 130.0f, 840.0f, 820.0f, 80.0f, 56.0f, Align::MiddleCenter)
        .Bold = true;
    ScreenKit::AddLabel(layer, "BodyTxt",
                        "Sign in to keep your achievements<br>and see how you rank on the leaderboards.", 130.0f,
                        930.0f, 820.0f, 130.0f, 34.0f, Align::MiddleCenter, Colors::TextDim);
    engine::Button& yes = ScreenKit::AddButton(layer, "SignInBtn", "Sign in", 150.0f, 1120.0f, 370.0f, 120.0f, kBrand);
    engine::Button& no =
        ScreenKit::AddButton(layer, "SignInCancelBtn", "Not now", 560.0f, 1120.0f, 370.0f, 120.0f, Colors::Quiet);

    // One answer per prompt, whichever button is pressed first (and however often).
    auto decide = [this, owed = _pendingAnswer](bool success) {
        // A click counts only while this prompt's own answer is the pending one. After a first
        // click the slot is null, and after a replacement it holds another pointer, so a late
        // click on an old button does nothing.
        if (_pendingAnswer != owed) return;
        // The slot is cleared and the prompt closed before the answer runs, because the answer may
        // open the next screen. The function stays alive through the copy in owed.
        _pendingAnswer = nullptr;
        _signIn.Destroy();
        if (*owed) (*owed)(success);
    };
    yes.Object().AddComponent<engine::KeyShortcut>("Return");
    no.Object().AddComponent<engine::KeyShortcut>("back");
    yes.onClick.AddListener([decide] { decide(true); });
    no.onClick.AddListener([decide] { decide(false); });
}

void GameServicesScreens::PresentScreen(GameServices::Screen screen) {
    _screen.Destroy();
    // Kept for Refresh, which also runs later from the change listener and has to pick the catalog
    // the rows were built from.
    _screenKind = screen;
    const bool boards = screen == GameServices::Screen::Leaderboards;

    engine::Runtime::BuildScope scope(_runtime);
    GameObject& root = _runtime.Scenes().PersistentScene().CreateObject(ListRootName);
    root.AddComponent<engine::RectTransform>().Stretch();
    _screen = Track(root);
    GameObject& layer = ScreenKit::AddModalLayer(root, "Screen", {0.03f, 0.08f, 0.08f, 1.0f});
    ScreenKit::AddPanel(layer, "Header", 0.0f, 0.0f, 1080.0f, 240.0f, kBrand);
    ScreenKit::AddLabel(layer, "TitleTxt", boards ? "Leaderboards" : "Achievements", 60.0f, 60.0f, 960.0f, 100.0f,
                        72.0f, Align::MiddleCenter)
        .Bold = true;
    ScreenKit::AddLabel(layer, "PlayerTxt", "Signed in as " + _services.UserName(), 60.0f, 160.0f, 960.0f, 50.0f,
                        32.0f, Align::MiddleCenter, Colors::TextDim);

    const std::vector<CatalogEntry>& entries = boards ? _leaderboards : _achievements;
    ScreenKit::AddLabel(layer, "SummaryTxt", "", 60.0f, 260.0f, 960.0f, 60.0f, 36.0f, Align::MiddleCenter,
                        Colors::Gold);

    // The rows scroll inside a viewport between the summary and the close button.
    GameObject& list = layer.CreateChild("List");
    ScreenKit::PlaceTopLeft(list, 60.0f, 340.0f, 960.0f, 1360.0f);
    // Fully transparent, it gives the viewport a picture of its own. The row backs, panels and
    // labels inside have RaycastTarget off, so they do not take the pointer from it.
    list.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    auto& scroll = list.AddComponent<engine::ScrollView>();
    scroll.ScrollSensitivity = kRowHeight * 0.5f;
    list.AddComponent<ListKeys>().Scroll = &scroll;
    GameObject& content = list.CreateChild("Content");
    // The full height of all rows, which sets how far the list can scroll. With 11 entries it is
    // 1320 and fits the 1360 viewport; with 12 it is 1440, so 80 units lie outside.
    scroll.Content = &ScreenKit::PlaceTopLeft(content, 0.0f, 0.0f, 960.0f, kRowHeight * static_cast<float>(entries.size()));

    float y = 0.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CatalogEntry& entry = entries[i];
        // Refresh looks rows up by this name and their parts by the names given below, so an
        // object renamed only here would silently stop being updated.
        GameObject& row = content.CreateChild("Row" + std::to_string(i));
        ScreenKit::PlaceTopLeft(row, 0.0f, y, 960.0f, kRowHeight - 14.0f);
        auto& back = row.AddComponent<engine::Image>(engine::Sprite("ui/panel"));
        back.SetColor(Colors::Card);
        back.RaycastTarget = false;
        // A leaderboard's value sits beside its title; an achievement's under it, at the end of its bar, so
        // that long titles keep their size.
        ScreenKit::AddLabel(row, "TitleTxt", entry.Title, 30.0f, 10.0f, boards ? 620.0f : 900.0f, 56.0f, 36.0f).Bold =
            true;
        if (boards) {
            ScreenKit::AddLabel(row, "DetailTxt", "", 30.0f, 62.0f, 620.0f, 40.0f, 28.0f, Align::MiddleLeft,
                                Colors::TextDim);
            ScreenKit::AddLabel(row, "ValueTxt", "", 640.0f, 10.0f, 290.0f, 86.0f, 48.0f, Align::MiddleRight,
                                Colors::Gold)
                .Bold = true;
        } else {
            // Progress bar: a dim track and a filled part (its width set by Refresh).
            ScreenKit::AddPanel(row, "Track", 30.0f, 74.0f, kBarWidth, 18.0f, {0.08f, 0.10f, 0.16f, 1.0f});
            ScreenKit::AddPanel(row, "Fill", 30.0f, 74.0f, 0.0f, 18.0f, kBrand);
            ScreenKit::AddLabel(row, "ValueTxt", "", 750.0f, 60.0f, 180.0f, 46.0f, 34.0f, Align::MiddleRight,
                                Colors::TextDim);
        }
        y += kRowHeight;
    }
    if (entries.empty())
        ScreenKit::AddLabel(content, "EmptyTxt", "Nothing here yet.", 0.0f, 0.0f, 960.0f, 100.0f, 36.0f,
                            Align::MiddleCenter, Colors::TextDim);

    engine::Button& close =
        ScreenKit::AddButton(layer, "GameServicesCloseBtn", "Close", 340.0f, 1760.0f, 400.0f, 110.0f, Colors::Quiet);
    close.Object().AddComponent<engine::KeyShortcut>("back");
    close.onClick.AddListener([this] { _screen.Destroy(); });
    Refresh();
}

// Runs on every change the services announce, so having no list up is a normal case and ends at
// once.
void GameServicesScreens::Refresh() {
    if (!_screen.Alive()) return;
    GameObject* layer = _screen.Root->FindChild("Screen");
    GameObject* list = layer ? layer->FindChild("List") : nullptr;
    GameObject* content = list ? list->FindChild("Content") : nullptr;
    if (!content) return;
    const auto label = [](GameObject* parent, std::string_view name) -> engine::Text* {
        GameObject* object = parent ? parent->FindChild(name) : nullptr;
        return object ? object->GetComponent<engine::Text>() : nullptr;
    };

    const bool boards = _screenKind == GameServices::Screen::Leaderboards;
    const std::vector<CatalogEntry>& entries = boards ? _leaderboards : _achievements;
    int completed = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        GameObject* row = content->FindChild("Row" + std::to_string(i));
        if (!row) continue;
        const CatalogEntry& entry = entries[i];
        if (boards) {
            // The count, not the best score, decides whether there is anything to show, so a real
            // score of 0 reads as 0 and not as a dash.
            const int64_t count = _services.ScoreCount(entry.Id);
            if (engine::Text* detail = label(row, "DetailTxt"))
                detail->SetText(count == 0 ? "No score yet"
                                           : ScreenKit::Grouped(count) + (count == 1 ? " score" : " scores"));
            if (engine::Text* value = label(row, "ValueTxt"))
                value->SetText(count == 0 ? "-" : ScreenKit::Grouped(_services.BestScore(entry.Id)));
            continue;
        }
        const AchievementState state = _services.Achievement(entry.Id);
        completed += state.Completed ? 1 : 0;
        const double percent = std::clamp(state.PercentComplete, 0.0, 100.0);
        if (GameObject* fill = row->FindChild("Fill")) {
            fill->SetActive(percent > 0.0 || state.Completed);
            // Completed wins over the percentage: an unlocked entry reported at 40 per cent still
            // gets the full bar, 700 wide. Otherwise 40 gives 700 * 40 / 100 = 280.
            const double shown = state.Completed ? 100.0 : percent;
            ScreenKit::PlaceTopLeft(*fill, 30.0f, 74.0f, static_cast<float>(kBarWidth * shown / 100.0), 18.0f);
            if (auto* image = fill->GetComponent<engine::Image>()) image->SetColor(state.Completed ? Colors::Gold : kBrand);
        }
        if (engine::Text* value = label(row, "ValueTxt")) {
            // Rounded down, so 99.9 reads 99% and a nearly finished achievement does not look
            // finished.
            value->SetText(state.Completed ? "Unlocked" : std::to_string(static_cast<int>(std::floor(percent))) + "%");
            value->SetColor(state.Completed ? Colors::Gold : Colors::TextDim);
            value->Bold = state.Completed;
        }
    }
    // For leaderboards this counts catalog entries, with or without a score.
    if (engine::Text* summary = label(layer, "SummaryTxt"))
        summary->SetText(boards ? std::to_string(entries.size()) + " leaderboards"
                                : std::to_string(completed) + " of " + std::to_string(entries.size()) + " unlocked");
}

} // namespace platform

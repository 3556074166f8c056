/*
 * Builds one scene entirely in code and then animates part of it on every update. Build creates a
 * canvas, and the helpers hang images, labels and cards on it at coordinates counted from the top
 * left corner. It also adds a Motion component to the canvas and hands it pointers to the pieces
 * that move: the board cards, the chips and the counter. Motion dereferences those pointers on
 * each update, so a piece must not be destroyed while it is still listed there.
 */
#include "app/holdem/ShowcaseScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace holdem {

namespace {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Sprite;
using engine::Text;

// Takes a box with y growing downwards and turns it into an offset from the parent's top left
// corner, hence the minus sign. The pivot is the centre, so cards turn and chips swell in place.
// The logo's box 290, 40, 500, 220 becomes position (540, -150).
RectTransform& Place(GameObject& o, float x, float y, float w, float h) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors({0, 1}, {0, 1});
    rt.Pivot = {0.5f, 0.5f};
    rt.AnchoredPosition = {x + w * 0.5f, -(y + h * 0.5f)};
    rt.SizeDelta = {w, h};
    return rt;
}

Image& AddImage(GameObject& parent, const std::string& sprite, float x, float y, float w, float h) {
    GameObject& o = parent.CreateChild(sprite);
    Place(o, x, y, w, h);
    return o.AddComponent<Image>(Sprite(sprite));
}

Text& AddText(GameObject& parent, const std::string& text, float x, float y, float w, float h, float size) {
    GameObject& o = parent.CreateChild("Label");
    Place(o, x, y, w, h);
    auto& t = o.AddComponent<Text>(text);
    t.FontSize = size;
    return t;
}

// A card: its body, the index and the face art, as the table's card view arranges them.
struct Card {
    // Borrowed pointers into the scene: copying a Card copies the pointers, not the objects.
    RectTransform* Rect = nullptr;
    Image* Body = nullptr;
    std::vector<GameObject*> FaceParts;
    std::string Face;
};

// Expects a face such as "d_10": the first character is the suit and everything from the third on
// is the rank, here "10". A text shorter than two characters makes substr throw. The turn is in
// degrees.
Card AddCard(GameObject& parent, const std::string& face, float x, float y, float w, float h, float turn = 0) {
    Card card;
    GameObject& o = parent.CreateChild("Card");
    card.Rect = &Place(o, x, y, w, h);
    card.Rect->LocalRotation.z = turn;
    card.Body = &o.AddComponent<Image>(Sprite("card/front/0"));
    card.Face = face;
    const char suit = face[0];
    const std::string rank = face.substr(2);
    const bool red = suit == 'h' || suit == 'd';
    GameObject& art = o.CreateChild("FaceImage");
    art.AddComponent<RectTransform>().Stretch();
    art.AddComponent<Image>(Sprite("card/face/" + face));
    GameObject& rankObject = o.CreateChild("RankImage");
    auto& rankRect = rankObject.AddComponent<RectTransform>();
    // The anchors are fractions of the card and the zero SizeDelta adds nothing to them, so the
    // index scales with the card: on a 170 by 238 card it is 27.2 wide and 35.7 high.
    rankRect.SetAnchors({0.03f, 0.82f}, {0.19f, 0.97f});
    rankRect.SizeDelta = {};
    rankObject.AddComponent<Image>(Sprite("card/rank/" + rank))
        .SetColor(red ? engine::Color{0.78f, 0.09f, 0.11f, 1} : engine::Color{0.1f, 0.1f, 0.12f, 1});
    GameObject& suitObject = o.CreateChild("SubSuitImage");
    auto& suitRect = suitObject.AddComponent<RectTransform>();
    suitRect.SetAnchors({0.04f, 0.7f}, {0.18f, 0.8f});
    suitRect.SizeDelta = {};
    suitObject.AddComponent<Image>(Sprite(std::string("card/suit/") + suit)).PreserveAspect = true;
    // The body is left out because it stays visible and swaps its sprite; these three are hidden
    // while the back shows.
    card.FaceParts = {&art, &rankObject, &suitObject};
    return card;
}

// Keeps the table moving: one card after another turns over and back, chips bob, a counter runs.
class Motion : public engine::Component {
public:
    std::vector<Card> Cards;
    std::vector<RectTransform*> Chips;
    Text* Counter = nullptr;

protected:
    void OnUpdate(float dt) override {
        _time += dt;
        ++_frames;
        for (size_t i = 0; i < Cards.size(); ++i) {
            Card& c = Cards[i];
            // One turn takes two seconds, and each card runs 0.13 of a turn (46.8 degrees) ahead
            // of the one before it. At 0.5 s card 0 stands at exactly 90 degrees and still shows
            // its front, while card 1 is at 136.8 and shows its back.
            const float phase = std::fmod(_time * 0.5f + static_cast<float>(i) * 0.13f, 1.0f);
            const float angle = phase * 360.0f;
            c.Rect->LocalRotation.y = angle;
            // The back shows while the card faces away.
            const bool back = angle > 90.0f && angle < 270.0f;
            c.Body->SetSprite(Sprite(back ? "card/back/4" : "card/front/0"));
            for (GameObject* part : c.FaceParts) part->SetActive(!back);
        }
        // Each chip swells by up to 6 percent either way, one radian ahead of its left neighbour,
        // so the bobbing runs along the row.
        for (size_t i = 0; i < Chips.size(); ++i)
            Chips[i]->LocalScale = {1.0f + 0.06f * std::sin(_time * 4.0f + static_cast<float>(i)),
                                    1.0f + 0.06f * std::sin(_time * 4.0f + static_cast<float>(i)), 1.0f};
        if (Counter) Counter->SetText("Frame " + std::to_string(_frames));
    }

private:
    float _time = 0;
    uint64_t _frames = 0;
};

void Build(engine::Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>().Stretch();
    canvas.AddComponent<Image>(Sprite("ui/felt"));
    auto& motion = canvas.AddComponent<Motion>();

    AddImage(canvas, "ui/logo", 290, 40, 500, 220);
    motion.Counter = &AddText(canvas, "Frame 0", 340, 270, 400, 60, 36);
    AddImage(canvas, "ui/panel", 60, 360, 960, 90).SetColor({0.1f, 0.1f, 0.12f, 0.55f});
    AddText(canvas, "Purse  12,450      Round 2 of 3      1:42", 60, 360, 960, 90, 40).Bold = true;

    const char* house[] = {"s_a", "h_k"};
    for (int i = 0; i < 2; ++i) AddCard(canvas, house[i], 380.0f + i * 170.0f, 480, 150, 210);
    const char* board[] = {"d_10", "c_7", "h_q", "s_4", "d_2"};
    // Only these cards are handed to Motion; the house cards above and the hands below stay still.
    for (int i = 0; i < 5; ++i) motion.Cards.push_back(AddCard(canvas, board[i], 70.0f + i * 192.0f, 760, 170, 238));
    // Three hands, each fanned.
    const char* hands[3][2] = {{"c_j", "c_9"}, {"h_8", "s_8"}, {"d_a", "d_5"}};
    // The second card starts 90 to the right of a card 150 wide, so the two overlap by 60, and
    // they tilt 8 degrees in opposite directions. The last hand begins at x = 730.
    for (int h = 0; h < 3; ++h) {
        for (int i = 0; i < 2; ++i)
            AddCard(canvas, hands[h][i], 90.0f + h * 320.0f + i * 90.0f, 1120, 150, 210, i == 0 ? 8.0f : -8.0f);
    }
    const char* chips[] = {"chip/1", "chip/5", "chip/25", "chip/100", "chip/500"};
    for (int i = 0; i < 5; ++i)
        motion.Chips.push_back(AddImage(canvas, chips[i], 95.0f + i * 185.0f, 1400, 150, 150).GetComponent<RectTransform>());
    const char* captions[] = {"Check", "Play", "Deal"};
    for (int i = 0; i < 3; ++i) {
        Image& body = AddImage(canvas, "ui/button", 70.0f + i * 330.0f, 1640, 290, 120);
        body.SetColor(i == 2 ? engine::Color{0.98f, 0.78f, 0.25f, 1} : engine::Color{0.92f, 0.92f, 0.95f, 1});
        auto& caption = body.Object().AddComponent<Text>(captions[i]);
        caption.FontSize = 48;
        caption.Bold = true;
        caption.SetColor({0.12f, 0.12f, 0.14f, 1});
        auto& button = body.Object().AddComponent<engine::Button>();
        button.Interactable = i != 0; // one disabled, to show its look
    }
}

} // namespace

void ShowcaseScene::Register(engine::SceneManager& scenes) { scenes.Register(Name, &Build); }

} // namespace holdem

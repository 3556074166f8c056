#include "scenes/CardPrefabs.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scenes/SceneKit.h"
#include "table/CardArtStore.h"
#include "table/CardView.h"

namespace holdem {

using engine::GameObject;

namespace {

// A part of the card in fractions of the card, measured from its top-left corner.
engine::Image& AddPart(GameObject& card, std::string name, float left, float top, float right, float bottom) {
    GameObject& part = card.CreateChild(std::move(name));
    auto& rect = part.AddComponent<engine::RectTransform>();
    rect.SetAnchors({left, 1.0f - bottom}, {right, 1.0f - top});
    rect.SizeDelta = {};
    auto& image = part.AddComponent<engine::Image>();
    image.RaycastTarget = false;
    image.PreserveAspect = true;
    return image;
}

void Furnish(GameObject& card, CardView& view, const CardArtStore& art, bool clickable) {
    // The body shows the front or the back and carries the highlight; it also catches the card's taps.
    auto& body = card.AddComponent<engine::Image>(art.ActiveCardBack());
    auto& group = card.AddComponent<engine::CanvasGroup>();
    group.Alpha = 0.0f;
    auto& button = card.AddComponent<engine::Button>();
    // A card that must not react gets a disabled button (and so no handler).
    if (!clickable) button.SetEnabled(false);
    body.RaycastTarget = clickable;

    view.CardArtRef = &art;
    view.CardImage = &body;
    view.CardBtn = &button;
    view.FaceImage = &AddPart(card, "FaceImage", 0.0f, 0.0f, 1.0f, 1.0f);
    view.RankImage = &AddPart(card, "RankImage", 0.05f, 0.035f, 0.27f, 0.19f);
    view.SubSuitImage = &AddPart(card, "SubSuitImage", 0.07f, 0.2f, 0.25f, 0.32f);
    for (engine::Image* part : {view.FaceImage, view.RankImage, view.SubSuitImage}) part->Object().SetActive(false);
}

} // namespace

CardView& CardPrefabs::BuildCard(GameObject& parent, std::string name, const CardArtStore& art, bool clickable) {
    GameObject& card = SceneKit::AddLayer(parent, std::move(name));
    auto& view = card.AddComponent<CardView>();
    Furnish(card, view, art, clickable);
    return view;
}

CardView& CardPrefabs::BuildCardAt(GameObject& parent, std::string name, const CardArtStore& art, float x, float y,
                                   float width, bool clickable) {
    const float height = art.CardAspectRatio > 0.0f ? width / art.CardAspectRatio : width * 1.4f;
    GameObject& card = SceneKit::AddBox(parent, std::move(name), x, y, width, height);
    // Turned about its centre, as a card is flipped in the hand.
    auto* rect = card.GetComponent<engine::RectTransform>();
    rect->Pivot = {0.5f, 0.5f};
    rect->AnchoredPosition = {x + width * 0.5f, -(y + height * 0.5f)};
    auto& view = card.AddComponent<CardView>();
    Furnish(card, view, art, clickable);
    return view;
}

} // namespace holdem

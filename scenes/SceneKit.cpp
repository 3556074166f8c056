/*
 * Assembles scene objects in layers: a child is created, given a rectangle, then a graphic, then a
 * behaviour such as a button or an overlay panel. Placed boxes and stretched layers are the base;
 * labels, pictures, buttons and inputs are built on one of them and return the component itself,
 * so a builder can adjust it further. Nothing is remembered between calls: the object tree is the
 * only state. The path lookups walk that tree by name, so a name given at build time is also the
 * key by which the object is found later.
 */
#include "scenes/SceneKit.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/OverlayPanel.h"

namespace holdem {

using engine::GameObject;
using engine::RectTransform;
using engine::Text;

namespace {

// A plain label in the house colour; it lets taps through to whatever lies beneath.
Text& AddStyledText(GameObject& object, std::string text, float fontSize, Text::Alignment align) {
    auto& label = object.AddComponent<Text>(std::move(text));
    label.FontSize = fontSize;
    label.Align = align;
    label.RaycastTarget = false;
    label.SetColor(SceneKit::Palette::Text);
    return label;
}

} // namespace

RectTransform& SceneKit::PlaceTopLeft(GameObject& object, float x, float y, float width, float height) {
    // An existing rectangle is reused, so calling this again on a placed object moves it.
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    // Both anchors and the pivot sit on the upper left corner, where y is 1 because the engine's y
    // axis points up. With the anchors in one point, SizeDelta is the plain size.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->Pivot = {0.0f, 1.0f};
    // Designers' y runs down, the engine's runs up, hence the sign: x 40, y 100 becomes {40,
    // -100}, which is 100 units below the parent's top edge.
    rect->AnchoredPosition = {x, -y};
    rect->SizeDelta = {width, height};
    return *rect;
}

RectTransform& SceneKit::Stretch(GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) rect = &object.AddComponent<RectTransform>();
    rect->Stretch();
    return *rect;
}

GameObject& SceneKit::AddLayer(GameObject& parent, std::string name) {
    GameObject& object = parent.CreateChild(std::move(name));
    Stretch(object);
    return object;
}

GameObject& SceneKit::AddBox(GameObject& parent, std::string name, float x, float y, float width, float height) {
    GameObject& object = parent.CreateChild(std::move(name));
    PlaceTopLeft(object, x, y, width, height);
    return object;
}

Text& SceneKit::AddLabel(GameObject& parent, std::string name, std::string text, float x, float y, float width,
                         float height, float fontSize, Text::Alignment align) {
    return AddStyledText(AddBox(parent, std::move(name), x, y, width, height), std::move(text), fontSize, align);
}

Text& SceneKit::AddFillLabel(GameObject& parent, std::string name, std::string text, float fontSize,
                             Text::Alignment align) {
    return AddStyledText(AddLayer(parent, std::move(name)), std::move(text), fontSize, align);
}

engine::Image& SceneKit::AddImage(GameObject& parent, std::string name, std::string sprite, float x, float y,
                                  float width, float height, engine::Color color) {
    GameObject& object = AddBox(parent, std::move(name), x, y, width, height);
    auto& image = object.AddComponent<engine::Image>(engine::Sprite(std::move(sprite)));
    image.SetColor(color);
    // Decoration must not swallow taps meant for a button under it. A caller that wants the
    // picture to catch them sets this back on the returned image.
    image.RaycastTarget = false;
    return image;
}

engine::Image& SceneKit::AddPanel(GameObject& parent, std::string name, float x, float y, float width, float height,
                                  engine::Color color) {
    return AddImage(parent, std::move(name), PanelSprite, x, y, width, height, color);
}

engine::Button& SceneKit::AddButton(GameObject& parent, std::string name, std::string caption, float x, float y,
                                    float width, float height, engine::Color color, float fontSize) {
    GameObject& object = AddBox(parent, std::move(name), x, y, width, height);
    // The body is the button's graphic: it catches the pointer for the whole button.
    auto& body = object.AddComponent<engine::Image>(engine::Sprite(ButtonSprite));
    body.SetColor(color);
    // The caption covers the whole body but ignores the pointer, so the body still gets the tap.
    auto& label = AddFillLabel(object, "Text", std::move(caption), fontSize);
    label.Bold = true;
    return object.AddComponent<engine::Button>();
}

engine::Button& SceneKit::AddTextButton(GameObject& parent, std::string name, std::string caption, float x, float y,
                                        float width, float height, engine::Color color, float fontSize) {
    GameObject& object = AddBox(parent, std::move(name), x, y, width, height);
    auto& label = object.AddComponent<Text>(std::move(caption));
    label.FontSize = fontSize;
    label.Bold = true;
    label.SetColor(color);
    // The caption is the button's own graphic, so it also catches the click.
    label.RaycastTarget = true;
    return object.AddComponent<engine::Button>();
}

// The button's own object is tried first, which finds an AddTextButton caption; an AddButton
// caption sits on a child and needs the search below.
Text* SceneKit::Caption(const engine::Button& button) {
    if (auto* own = button.GetComponent<Text>()) return own;
    return button.Object().GetComponentInChildren<Text>();
}

engine::IntInputField& SceneKit::AddIntInput(GameObject& parent, std::string name, std::string initial, float x,
                                             float y, float width, float height) {
    GameObject& object = AddBox(parent, std::move(name), x, y, width, height);
    // Added directly, since AddImage would switch off its pointer catching.
    object.AddComponent<engine::Image>().SetColor({0.95f, 0.95f, 0.95f, 1.0f});
    auto& field = object.AddComponent<engine::IntInputField>();
    // Nine digits at most: 999999999 fits a 32-bit int, while ten digits can exceed its limit of
    // 2147483647.
    field.CharacterLimit = 9;
    field.SetTextWithoutNotify(initial);
    return field;
}

engine::CanvasGroup& SceneKit::AddCanvasGroup(GameObject& object, bool shown) {
    auto* group = object.GetComponent<engine::CanvasGroup>();
    // One group per object: a second call only changes whether the existing group is shown.
    if (!group) group = &object.AddComponent<engine::CanvasGroup>();
    group->Show(shown);
    return *group;
}

GameObject& SceneKit::AddOverlay(GameObject& parent, std::string name, engine::Color shade) {
    GameObject& overlay = AddLayer(parent, std::move(name));
    AddCanvasGroup(overlay, false);
    // The shade is the overlay's own picture: while the overlay shows, it takes every tap beneath it.
    overlay.AddComponent<engine::Image>().SetColor(shade);
    overlay.AddComponent<OverlayPanel>();
    return overlay;
}

// Precondition: the object carries an OverlayPanel, as one from AddOverlay does, because the
// pointer is dereferenced unchecked.
OverlayPanel& SceneKit::Overlay(GameObject& overlay) { return *overlay.GetComponent<OverlayPanel>(); }

// Takes one segment per turn: "Panel/Hand0" looks up "Panel", then "Hand0" below it. An empty path
// gives the root itself, and a missing segment ends the walk with null.
GameObject* SceneKit::Find(const GameObject& root, std::string_view path) {
    const GameObject* at = &root;
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        at = at->FindChild(part);
        // Without a slash this was the last segment, so the rest becomes empty and the loop ends.
        // A trailing slash also leaves an empty rest and changes nothing.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // The walk only reads, but callers want an object they can change, even when they hold a const
    // root.
    return const_cast<GameObject*>(at);
}

GameObject* SceneKit::Find(const engine::Scene& scene, std::string_view path) {
    const size_t slash = path.find('/');
    GameObject* root = scene.FindRoot(path.substr(0, slash));
    // A path of one segment is already answered by the root; the remainder goes to the walk above.
    if (!root || slash == std::string_view::npos) return root;
    return Find(*root, path.substr(slash + 1));
}

} // namespace holdem

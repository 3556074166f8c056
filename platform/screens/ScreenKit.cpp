/*
 * Builds the modal layers, panels, labels and buttons that the services' screens are made of, and
 * tells whether one of those screens is up. The functions for panels, labels and buttons create a
 * child object, place it through PlaceTopLeft and return the new component, so a caller can adjust
 * it further. No state is kept here: AnyShowing finds the screens by the root names their classes
 * declare.
 */
#include "platform/screens/ScreenKit.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "platform/screens/GameServicesScreens.h"
#include "platform/screens/TournamentScreens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace platform {

using engine::GameObject;

std::string ScreenKit::Grouped(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string grouped = value < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // Puts a comma where the number of digits still to come is a multiple of three: 1234567
        // gets one before the 2 and one before the 5, giving 1,234,567. The test for i > 0 keeps
        // 123 from turning into ,123.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

engine::RectTransform& ScreenKit::PlaceTopLeft(GameObject& object, float x, float y, float width, float height) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = &object.AddComponent<engine::RectTransform>();
    // Both anchors sit on the parent's top-left corner, so SizeDelta is the plain size and the
    // parent's own size does not matter. The y is negated because the toolkit counts upwards while
    // callers count down.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->Pivot = {0.0f, 1.0f};
    rect->AnchoredPosition = {x, -y};
    rect->SizeDelta = {width, height};
    return *rect;
}

GameObject& ScreenKit::AddModalLayer(GameObject& parent, std::string name, engine::Color shade) {
    GameObject& layer = parent.CreateChild(std::move(name));
    layer.AddComponent<engine::RectTransform>().Stretch();
    layer.AddComponent<engine::CanvasGroup>();
    // The shade is the layer's own picture, so a tap anywhere lands on the screen and never beneath it.
    layer.AddComponent<engine::Image>().SetColor(shade);
    return layer;
}

engine::Image& ScreenKit::AddPanel(GameObject& parent, std::string name, float x, float y, float width, float height,
                                   engine::Color color) {
    GameObject& object = parent.CreateChild(std::move(name));
    PlaceTopLeft(object, x, y, width, height);
    auto& image = object.AddComponent<engine::Image>(engine::Sprite("ui/panel"));
    image.SetColor(color);
    // Decoration must not catch taps meant for what lies behind it.
    image.RaycastTarget = false;
    return image;
}

engine::Text& ScreenKit::AddLabel(GameObject& parent, std::string name, std::string text, float x, float y,
                                  float width, float height, float fontSize, engine::Text::Alignment align,
                                  engine::Color color) {
    GameObject& object = parent.CreateChild(std::move(name));
    PlaceTopLeft(object, x, y, width, height);
    auto& label = object.AddComponent<engine::Text>(std::move(text));
    label.FontSize = fontSize;
    label.Align = align;
    label.RaycastTarget = false;
    label.SetColor(color);
    return label;
}

engine::Button& ScreenKit::AddButton(GameObject& parent, std::string name, std::string caption, float x, float y,
                                     float width, float height, engine::Color color, float fontSize) {
    GameObject& object = parent.CreateChild(std::move(name));
    PlaceTopLeft(object, x, y, width, height);
    // This picture keeps its RaycastTarget while the caption's is turned off, so a tap on the
    // words still lands on the button's own object.
    object.AddComponent<engine::Image>(engine::Sprite("ui/button")).SetColor(color);
    GameObject& captionObject = object.CreateChild("Text");
    captionObject.AddComponent<engine::RectTransform>().Stretch();
    auto& label = captionObject.AddComponent<engine::Text>(std::move(caption));
    label.FontSize = fontSize;
    label.Bold = true;
    label.RaycastTarget = false;
    label.SetColor(Colors::Text);
    return object.AddComponent<engine::Button>();
}

bool ScreenKit::AnyShowing(engine::Runtime& runtime) {
    for (const char* name : {TournamentScreens::RootName, GameServicesScreens::SignInRootName,
                             GameServicesScreens::ListRootName}) {
        const GameObject* root = runtime.Scenes().PersistentScene().FindRoot(name);
        // A root that is destroyed but still listed, or switched off, does not count as showing.
        if (root && !root->IsDestroyed() && root->ActiveInHierarchy()) return true;
    }
    return false;
}

} // namespace platform

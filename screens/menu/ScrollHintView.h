#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollView;
} // namespace engine

namespace holdem {

// Tells the player that a text scrolls and how far along it is: a thin bar beside the viewport whose thumb
// follows the scroll position (hidden when everything fits), and the Up and Down keys move the text.
class ScrollHintView : public engine::Component {
public:
    engine::ScrollView* Scroll = nullptr;
    engine::GameObject* Bar = nullptr;      // the track; shown only while some of the content is hidden
    engine::RectTransform* Thumb = nullptr; // a child of the bar, placed from its top
    float BarHeight = 0.0f;
    float KeyStep = 160.0f; // canvas units per key press

protected:
    void OnUpdate(float dt) override;
};

} // namespace holdem

#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A keyboard shortcut for the Button on the same object: in a frame where `Key` is down (see Input), the
// button is clicked once, provided it is interactable and active in the hierarchy, and nothing that takes
// input (a dialog, an overlay) covers its centre, since the player could not tap it either.
class KeyShortcut : public Component {
public:
    std::string Key;

    KeyShortcut() = default;
    explicit KeyShortcut(std::string key) : Key(std::move(key)) {}

    // Whether a tap on the button's centre would reach the button now.
    bool ButtonReachable() const;

protected:
    void OnUpdate(float dt) override;
};

} // namespace engine

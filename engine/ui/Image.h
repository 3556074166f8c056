#pragma once
#include <utility>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture: a sprite by name, tinted by the graphic's colour. With no sprite the backend fills the
// rectangle with the colour.
class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite sprite) : _sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) {
        _sprite = std::move(sprite);
        Touch();
    }

    // Keep the sprite's own proportions inside the rectangle when drawing.
    bool PreserveAspect = false;

private:
    Sprite _sprite;
};

} // namespace engine

#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

// Something the backend draws in its object's rectangle: a picture or a label. A graphic that is a
// raycast target catches pointer input for its object (and the controls above it).
class Graphic : public Component {
public:
    bool RaycastTarget = true;

    const Color& GetColor() const { return _color; }
    void SetColor(Color color) {
        _color = color;
        ++_revision;
    }
    // Grows with every visible change, so a backend can cache what it rendered.
    uint64_t Revision() const { return _revision; }

protected:
    void Touch() { ++_revision; }

private:
    Color _color = Color::White();
    uint64_t _revision = 0;
};

} // namespace engine

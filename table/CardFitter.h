#pragma once
#include "engine/core/Component.h"

namespace holdem {

class CardArtStore;

// Sizes a layout area (through the aspect-ratio fitter on the same object) so that NumCards cards side by side
// keep the card's proportions.
class CardFitter : public engine::Component {
public:
    const CardArtStore* CardArtRef = nullptr;
    float NumCards = 1.0f;

protected:
    void OnCreate() override;
};

} // namespace holdem

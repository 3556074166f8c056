#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace holdem {

class CardArtStore;
class CardView;

// The card object every view uses: the body picture, button and canvas group on the card's own object, and
// below it "FaceImage" (the face art), "RankImage" and "SubSuitImage" (the top-left index). The parts are
// placed in fractions of the card, so a card of any size looks the same; the card starts hidden until it is
// given a card to show.
class CardPrefabs {
public:
    // A card that fills `parent` (a slot whose rectangle the layout or an animation drives).
    static CardView& BuildCard(engine::GameObject& parent, std::string name, const CardArtStore& art,
                               bool clickable);
    // A card placed top-left in its parent, `width` wide and as tall as the card proportions make it.
    static CardView& BuildCardAt(engine::GameObject& parent, std::string name, const CardArtStore& art, float x,
                                 float y, float width, bool clickable = false);
};

} // namespace holdem

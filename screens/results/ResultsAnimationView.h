#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace holdem {

// Two labels that the round results timeline brings in: a caption and a score.
class ResultsAnimationView : public engine::Component {
public:
    engine::Text* TitleText = nullptr;
    engine::Text* ScoreText = nullptr;
};

} // namespace holdem

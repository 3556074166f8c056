#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label. "<br>" and line feeds break lines. Labels do not catch input unless asked to.
class Text : public Graphic {
public:
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                           LowerLeft, LowerCenter, LowerRight };

    Text();
    explicit Text(std::string text);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);

    // The text split at its line breaks; an empty text is one empty line.
    std::vector<std::string> Lines() const;
    static std::vector<std::string> SplitLines(std::string_view text);

    float FontSize = 40.0f;
    Alignment Align = Alignment::MiddleCenter;
    bool Bold = false;

private:
    std::string _text;
};

} // namespace engine

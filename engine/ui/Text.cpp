/*
 * Stores a label's text, calling Touch only when it really changes, and splits it into lines on
 * request rather than keeping them.
 */
#include "engine/ui/Text.h"

#include <utility>

namespace engine {

Text::Text() { RaycastTarget = false; }

Text::Text(std::string text) : _text(std::move(text)) { RaycastTarget = false; }

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Touch();
}

std::vector<std::string> Text::Lines() const { return SplitLines(_text); }

std::vector<std::string> Text::SplitLines(std::string_view text) {
    static constexpr std::string_view kBreak = "<br>";
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            lines.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next line
            // starts.
            current.clear();
            ++i;
        } else if (text.compare(i, kBreak.size(), kBreak) == 0) {
            lines.push_back(std::move(current));
            current.clear();
            i += kBreak.size();
        } else {
            current.push_back(text[i]);
            ++i;
        }
    }
    // Added unconditionally, so "a<br>" gives "a" and an empty line.
    lines.push_back(std::move(current));
    return lines;
}

} // namespace engine

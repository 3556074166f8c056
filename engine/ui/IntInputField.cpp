/*
 * Keeps a number field's text valid by building each edit as a candidate string and handing it to
 * Change, the one place that stores text and raises onValueChanged. The setters refuse a bad
 * candidate whole, while typing filters it one character at a time.
 */
#include "engine/ui/IntInputField.h"

#include <charconv>

namespace engine {

std::optional<int32_t> IntInputField::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const size_t digitsFrom = text.front() == '-' ? 1 : 0;
    if (digitsFrom == text.size()) return std::nullopt;
    for (size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    int32_t value = 0;
    // The loop above has ruled out stray characters, so what fails here is size: "2147483648" is
    // refused and "-2147483648" passes.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt; // out of range
    return value;
}

bool IntInputField::Accepts(std::string_view text) const {
    if (CharacterLimit > 0 && text.size() > static_cast<size_t>(CharacterLimit)) return false;
    return text.empty() || Parse(text).has_value();
}

void IntInputField::Change(std::string text, bool notify) {
    if (text == _text) return;
    _text = std::move(text);
    if (notify) onValueChanged.Invoke(_text);
}

bool IntInputField::SetText(std::string_view text) {
    if (!Accepts(text)) return false;
    Change(std::string(text), true);
    return true;
}

bool IntInputField::SetTextWithoutNotify(std::string_view text) {
    if (!Accepts(text)) return false;
    Change(std::string(text), false);
    return true;
}

bool IntInputField::Type(std::string_view typed) {
    if (!IsInteractable()) return false;
    std::string text = _text;
    bool took = false;
    for (char c : typed) {
        // Each character is tried on top of those already kept: typing "1-2" into an empty field
        // drops the minus, because "1-" does not parse, and ends as "12".
        std::string next = text + c;
        // A lone minus is allowed while typing, so that negative numbers can be entered.
        if (next != "-" && !Accepts(next)) continue;
        text = std::move(next);
        took = true;
    }
    // One notification covers the whole batch, and none is raised if nothing was taken.
    Change(std::move(text), true);
    return took;
}

void IntInputField::Backspace() {
    if (!IsInteractable() || _text.empty()) return;
    std::string text = _text;
    // Not checked by Accepts: "-5" becomes a lone "-", for which Value() gives none.
    text.pop_back();
    Change(std::move(text), true);
}

void IntInputField::EndEdit() { onEndEdit.Invoke(_text); }

bool IntInputField::PointerClick(Vec2) { return IsInteractable(); }

} // namespace engine

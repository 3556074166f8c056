#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A text field that only ever holds a whole number (32-bit signed), or nothing, or - while it is being
// typed - a lone minus sign. Typed characters that would break that are dropped; a text set from code
// that is not such a number is refused and leaves the field as it was.
class IntInputField : public Selectable {
public:
    Signal<std::string> onValueChanged;
    Signal<std::string> onEndEdit;

    // Most characters the field holds, the sign included; 0 means no limit.
    int32_t CharacterLimit = 0;

    const std::string& GetText() const { return _text; }
    // Accepts "" or an integer in range ("-12", "300"); raises onValueChanged when the text changes.
    bool SetText(std::string_view text);
    bool SetTextWithoutNotify(std::string_view text);

    // Keyboard input appended at the end; returns whether any character was taken.
    bool Type(std::string_view typed);
    void Backspace();
    // Editing finished (enter, focus lost): raises onEndEdit with the text.
    void EndEdit();

    // The number the field holds; none when it is empty or only a sign.
    std::optional<int32_t> Value() const { return Parse(_text); }

    // The whole number a text spells, strictly: an optional minus and digits, nothing else, in range.
    static std::optional<int32_t> Parse(std::string_view text);

    bool PointerClick(Vec2 canvasPoint) override;

private:
    bool Accepts(std::string_view text) const;
    void Change(std::string text, bool notify);

    std::string _text;
};

} // namespace engine

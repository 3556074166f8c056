#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A list of captions of which one is chosen. A click opens the list; choosing an entry closes it.
// The value is always a valid index while there are options (0 when there are none).
class Dropdown : public Selectable {
public:
    Signal<int32_t> onValueChanged;
    // The label that shows the chosen caption; may be left unset.
    Text* CaptionText = nullptr;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    void AddOption(std::string option);

    int32_t Value() const { return _value; }
    // Raises onValueChanged when the value changes; out-of-range values are clamped.
    void SetValue(int32_t value);
    void SetValueWithoutNotify(int32_t value);
    const std::string& CaptionOf(int32_t index) const;

    bool IsOpen() const { return _open; }
    bool Click();
    // Input: the player picked entry `index` from the open list.
    bool Choose(int32_t index);
    void Close() { _open = false; }

    // The open list hangs below the control, one entry per option, each as tall as the control.
    Rect ItemRect(int32_t index) const;
    // The entry of the open list under a canvas point, or -1.
    int32_t ItemAt(Vec2 canvasPoint) const;

    // On the open list a click chooses the entry under it; elsewhere it opens or closes the list.
    bool PointerClick(Vec2 canvasPoint) override;

protected:
    void OnEnable() override { RefreshCaption(); }

private:
    int32_t Clamp(int32_t value) const;
    void RefreshCaption();

    std::vector<std::string> _options;
    int32_t _value = 0;
    bool _open = false;
};

} // namespace engine

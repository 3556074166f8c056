/*
 * Keeps the chosen index, the caption label and the open state in step. Changes to the index pass
 * through Clamp and are followed by RefreshCaption; only SetValue raises the signal. Pointer
 * clicks go through ItemAt, then to Choose for an entry or to Click for the control itself.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

int32_t Dropdown::Clamp(int32_t value) const {
    if (_options.empty()) return 0;
    return std::clamp(value, 0, static_cast<int32_t>(_options.size()) - 1);
}

void Dropdown::RefreshCaption() {
    if (CaptionText != nullptr) CaptionText->SetText(CaptionOf(_value));
}

const std::string& Dropdown::CaptionOf(int32_t index) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    if (index < 0 || index >= static_cast<int32_t>(_options.size())) return kNone;
    return _options[static_cast<size_t>(index)];
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    _options = std::move(options);
    // A shorter list can pull the value down, from 4 to 2 with three options, without raising
    // onValueChanged.
    _value = Clamp(_value);
    RefreshCaption();
}

void Dropdown::AddOption(std::string option) {
    _options.push_back(std::move(option));
    // The first option added turns an empty caption into that option's text, as the value is
    // already 0.
    RefreshCaption();
}

void Dropdown::SetValue(int32_t value) {
    const int32_t v = Clamp(value);
    if (v == _value) return;
    _value = v;
    RefreshCaption();
    onValueChanged.Invoke(_value);
}

void Dropdown::SetValueWithoutNotify(int32_t value) {
    _value = Clamp(value);
    RefreshCaption();
}

bool Dropdown::Click() {
    if (!IsInteractable()) return false;
    _open = !_open;
    return true;
}

bool Dropdown::Choose(int32_t index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int32_t>(_options.size())) return false;
    // Closed before SetValue, so listeners already see the list shut; picking the current entry
    // closes it without a signal.
    _open = false;
    SetValue(index);
    return true;
}

Rect Dropdown::ItemRect(int32_t index) const {
    const auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr || index < 0 || index >= static_cast<int32_t>(_options.size())) return {};
    const Rect control = rt->WorldRect();
    // y points up, so entries go downwards by subtraction: a control at y 500 with height 40 puts
    // entry 0 at 460 and entry 1 at 420.
    return {control.x, control.y - control.height * static_cast<float>(index + 1), control.width, control.height};
}

int32_t Dropdown::ItemAt(Vec2 canvasPoint) const {
    if (!_open) return -1;
    for (int32_t i = 0; i < static_cast<int32_t>(_options.size()); ++i) {
        // Neighbouring entries share an edge that counts as inside both; the upper one wins.
        if (ItemRect(i).Contains(canvasPoint)) return i;
    }
    return -1;
}

bool Dropdown::PointerClick(Vec2 canvasPoint) {
    const int32_t item = ItemAt(canvasPoint);
    return item >= 0 ? Choose(item) : Click();
}

} // namespace engine

#pragma once
#include "engine/core/Signal.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace holdem {

// Raised by a dialog view when it closes, carrying the record it was showing.
class DialogCloseEvent : public engine::Signal<DialogSetupRef> {};

} // namespace holdem

#pragma once
#include "engine/core/Component.h"

namespace holdem {

// A place for in-game notifications (toasts) to live; the game raises none yet, so it does nothing.
class NotificationSystemController : public engine::Component {};

} // namespace holdem

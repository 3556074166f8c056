#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class Runtime;
}

namespace holdem {

class ViewStackEvent;

// Turns the back key (Escape on a desktop) or an on-screen back button into one "go back": the stack's top
// view closes, and when no view is open the scene's own GoBackAction runs (the menu's exit question, the
// table's way out). Each press is handled exactly once, by whichever back-key component sees it first, however
// many are enabled: the frame of the last handled press is kept for the whole runtime. While a dialog is open
// or waiting the press does nothing.
class BackKey : public engine::Component {
public:
    static constexpr const char* KeyName = "back";

    ViewStackEvent* ViewStackSync = nullptr;
    engine::Signal<> GoBackAction;

    void OnClick_BackButton() { GoBack(); }
    void GoBack();

    // Back-key components enabled now in this runtime.
    static int32_t EnabledCount();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate(float dt) override;

private:
    // Kept per runtime in its asset registry, so nothing carries over from one run (or test) to the next.
    struct SharedState {
        int32_t StackSize = 0;
        uint64_t LastHandledFrame = 0;
        bool HandledAny = false;
    };
    static SharedState& Shared(engine::Runtime& runtime);
};

} // namespace holdem

#include "framework/viewstack/BackKey.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Input.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/viewstack/ViewStackEvent.h"

namespace holdem {

BackKey::SharedState& BackKey::Shared(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<SharedState>("BackKey");
}

int32_t BackKey::EnabledCount() {
    engine::Runtime* runtime = engine::Runtime::Current();
    return runtime ? Shared(*runtime).StackSize : 0;
}

void BackKey::OnEnable() { ++Shared(GetRuntime()).StackSize; }

void BackKey::OnDisable() { --Shared(GetRuntime()).StackSize; }

void BackKey::OnUpdate(float) {
    engine::Input& input = GetRuntime().GetInput();
    if (!input.GetKeyDown(KeyName)) return;
    SharedState& shared = Shared(GetRuntime());
    const uint64_t frame = input.KeyDownFrame();
    if (shared.HandledAny && shared.LastHandledFrame == frame) return;
    shared.HandledAny = true;
    shared.LastHandledFrame = frame;
    // A dialog is modal for the back key too: the press is used up, and the dialog's own buttons decide.
    if (!DialogSystemController::IsIdle()) return;
    GoBack();
}

void BackKey::GoBack() {
    // An open view closes first; only with none open does the scene's own way back run.
    if (ViewStackSync && ViewStackSync->Count() > 0) {
        ViewStackSync->RaisePopViewEvent(nullptr, true);
        return;
    }
    if (GoBackAction.BoundCount() > 0) {
        GoBackAction.Invoke();
        return;
    }
    if (!ViewStackSync) {
        engine::Log::Error("Back key on '" + Object().Name() + "' has no view stack");
        return;
    }
    ViewStackSync->RaisePopViewEvent(nullptr, true);
}

} // namespace holdem

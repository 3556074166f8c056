/*
 * Decides when a dialog record becomes a view on screen. Both entry points end in ShowDialog,
 * which lists the record as active, finds or builds its view, listens for the close and shows it.
 * The close comes back through OnDialogClosed, which serves the queue once the active list is
 * empty. The lists are static and shared, while the close tokens and container pointers belong to
 * one controller.
 */
#include "framework/dialog/DialogSystemController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/dialog/DialogBaseView.h"
#include "framework/dialog/IDialogBaseView.h"

namespace holdem {

namespace {
// Sizing hints, not limits: more dialogs than this may be open or waiting.
constexpr size_t kEstimatedQueueCapacity = 10;
constexpr size_t kEstimatedOutOfBandCapacity = 10;
} // namespace

// Null before the first controller is created and again after a reset, so callers check it before
// use.
std::unique_ptr<DialogSystemController::Lists>& DialogSystemController::Shared() {
    static std::unique_ptr<Lists> lists;
    return lists;
}

void DialogSystemController::ResetForNewRun() { Shared().reset(); }

bool DialogSystemController::IsIdle() {
    const auto& lists = Shared();
    return !lists || (lists->Queue.empty() && lists->Active.empty());
}

int32_t DialogSystemController::QueuedCount() {
    return Shared() ? static_cast<int32_t>(Shared()->Queue.size()) : 0;
}

int32_t DialogSystemController::ActiveCount() {
    return Shared() ? static_cast<int32_t>(Shared()->Active.size()) : 0;
}

void DialogSystemController::OnCreate() {
    auto lists = std::make_unique<Lists>();
    lists->Active.reserve(kEstimatedOutOfBandCapacity);
    (void)kEstimatedQueueCapacity; // a deque grows in blocks; nothing to reserve
    // A newer controller replaces the lists; this mark keeps the older one's OnDestroy from
    // dropping lists it no longer owns.
    lists->Owner = this;
    Shared() = std::move(lists);
    if (!DlgContainer) {
        engine::Log::Error("Dialog controller on '" + Object().Name() + "' has no dialog container");
    } else {
        _containerGroup = DlgContainer->GetComponent<engine::CanvasGroup>();
        _containerShade = DlgContainer->GetComponent<engine::Image>();
    }
    RefreshBlocker();
}

void DialogSystemController::OnDestroy() {
    // Dialogs queued or open in a scene that goes are dropped with it.
    if (Shared() && Shared()->Owner == this) Shared().reset();
}

void DialogSystemController::QueueDialog(DialogSetupRef dlgInfo) {
    if (!dlgInfo) return;
    if (!Shared()) OnCreate();
    if (Shared()->Active.empty()) {
        ShowDialog(std::move(dlgInfo));
    } else {
        Shared()->Queue.push_back(std::move(dlgInfo));
        RefreshBlocker();
    }
}

void DialogSystemController::ShowCriticalDialog(DialogSetupRef dlgInfo) {
    if (!dlgInfo) return;
    if (!Shared()) OnCreate();
    ShowDialog(std::move(dlgInfo));
}

void DialogSystemController::ShowDialog(DialogSetupRef dlgInfo) {
    Lists& lists = *Shared();
    // Listed before the view is shown, so a close raised from inside Show still finds its record.
    lists.Active.push_back(dlgInfo);
    IDialogBaseView* view = dlgInfo->UseInSceneInstance() ? dlgInfo->InSceneInstance() : nullptr;
    if (!view) {
        const DialogTemplate& prefab = dlgInfo->Template();
        if (!prefab || !DlgContainer) {
            // Nothing to show it with: drop it and go on with the queue rather than leave the scene blocked.
            engine::Log::Error(!prefab ? "Dialog raised with no template" : "Dialog raised with no container");
            std::erase(lists.Active, dlgInfo);
            // This can come straight back into ShowDialog, so a run of records that cannot be
            // shown drains until one opens or the queue is empty.
            if (lists.Active.empty()) ServeQueue();
            RefreshBlocker();
            return;
        }
        view = &engine::Instantiate(prefab, *DlgContainer);
        dlgInfo->SetInSceneInstance(view);
    }
    // The listener sits on the view and may outlast this controller; the expired token then keeps
    // it from touching a dead object.
    auto life = LifeToken();
    _closeTokens[dlgInfo.get()] = view->OnCloseEvent().AddListener([this, life](DialogSetupRef closed) {
        if (!life.expired()) OnDialogClosed(std::move(closed));
    });
    RefreshBlocker();
    view->Show(dlgInfo);
}

void DialogSystemController::OnDialogClosed(DialogSetupRef dlgInfo) {
    if (!Shared()) return;
    Lists& lists = *Shared();
    auto it = std::find(lists.Active.begin(), lists.Active.end(), dlgInfo);
    if (it != lists.Active.end()) {
        lists.Active.erase(it);
        auto token = _closeTokens.find(dlgInfo.get());
        if (token != _closeTokens.end()) {
            // A view that stays in use would otherwise report its next close here twice.
            if (IDialogBaseView* view = dlgInfo->InSceneInstance()) view->OnCloseEvent().RemoveListener(token->second);
            _closeTokens.erase(token);
        }
    } else {
        engine::Log::Error("Closing dialog not in active dialog list");
    }
    // Serving before the refresh keeps the shade up between dialogs: with A open and B waiting,
    // closing A makes B active before the blocker is worked out again.
    if (lists.Active.empty()) ServeQueue();
    RefreshBlocker();
}

void DialogSystemController::ServeQueue() {
    if (!Shared() || Shared()->Queue.empty()) return;
    // Taken off the queue before it is shown, because ShowDialog may call ServeQueue again.
    DialogSetupRef next = std::move(Shared()->Queue.front());
    Shared()->Queue.pop_front();
    ShowDialog(std::move(next));
}

void DialogSystemController::RefreshBlocker() {
    const bool busy = !IsIdle();
    if (_containerGroup) {
        _containerGroup->BlocksInput = busy;
        _containerGroup->Interactable = true;
        _containerGroup->Alpha = 1.0f;
    }
    if (_containerShade) {
        // Works on a copy, so the configured alpha is still there for the next dialog.
        engine::Color shade = BlockingShade;
        if (!busy) shade.a = 0.0f;
        _containerShade->SetColor(shade);
    }
}

} // namespace holdem

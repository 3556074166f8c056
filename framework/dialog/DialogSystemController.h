#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/ui/Geometry.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
} // namespace engine

namespace holdem {

// Owns the dialog queue of its scene. A queued dialog opens at once when none is open and otherwise waits
// until every open dialog has closed; a critical dialog opens at once, on top of whatever is open. While any
// dialog is open or waiting, the container (its canvas group and shade) takes every tap beneath it.
//
// The queue and the open list are shared by the whole program (one scene shows dialogs at a time) and are
// replaced by empty ones whenever a controller is created; the controller's scene leaving drops them too.
class DialogSystemController : public engine::Component {
public:
    engine::GameObject* DlgContainer = nullptr;
    // The container's shade while it blocks.
    engine::Color BlockingShade{0.0f, 0.0f, 0.0f, 0.62f};

    void QueueDialog(DialogSetupRef dlgInfo);
    void ShowCriticalDialog(DialogSetupRef dlgInfo);
    void OnDialogClosed(DialogSetupRef dlgInfo);

    static bool IsIdle();
    static int32_t QueuedCount();
    static int32_t ActiveCount();
    // A new run starts with no queue at all.
    static void ResetForNewRun();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Lists {
        std::deque<DialogSetupRef> Queue;
        std::vector<DialogSetupRef> Active;
        const DialogSystemController* Owner = nullptr;
    };
    static std::unique_ptr<Lists>& Shared();

    void ShowDialog(DialogSetupRef dlgInfo);
    void ServeQueue();
    void RefreshBlocker();

    engine::CanvasGroup* _containerGroup = nullptr;
    engine::Image* _containerShade = nullptr;
    std::map<const IDialogSetupModel*, engine::ListenerToken> _closeTokens;
};

} // namespace holdem

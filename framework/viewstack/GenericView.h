#pragma once
#include "engine/core/Signal.h"
#include "framework/viewstack/ViewStackBase.h"

namespace engine {
class Button;
}

namespace holdem {

// A ready-made stack view with an open button (pushes NextView's class) and a close button (pops itself).
class GenericView : public ViewStackBase {
public:
    ViewStackEvent* ViewStackHandler = nullptr;
    IViewStack* NextView = nullptr;
    engine::Button* OpenNextView = nullptr;
    engine::Button* CloseView = nullptr;

    void OnClick_OpenView();
    void OnClick_CloseView();

protected:
    void OnStart() override;

private:
    engine::ListenerToken _openToken;
    engine::ListenerToken _closeToken;
};

} // namespace holdem

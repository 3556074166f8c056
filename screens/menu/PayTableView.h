#pragma once
#include "framework/viewstack/ViewStackBase.h"

namespace engine {
class Button;
}

namespace holdem {

// A static page with the paytables of the game parameters; it only closes.
class PayTableView : public ViewStackBase {
public:
    engine::Button* CloseBtn = nullptr;

    void OnClick_Close();

protected:
    void OnStart() override;
};

} // namespace holdem

#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "framework/dialog/DialogCloseEvent.h"
#include "framework/dialog/IDialogBaseView.h"

namespace engine {
class Text;
}

namespace holdem {

// The base of every dialog view: shows a set-up record and reports its closing to the dialog queue, once.
class DialogBaseView : public engine::Component, public IDialogBaseView {
public:
    DialogSetupRef DlgSetupInfo;

    DialogCloseEvent& OnCloseEvent() override { return _closeEvent; }
    void Show(DialogSetupRef dlgInfo) override;
    std::weak_ptr<const void> ViewLife() const override { return LifeToken(); }

    // Reports the close with the record shown. A second call for the same showing does nothing: a button's
    // close and the action it ran may both close the dialog, and the queue must hear it once.
    void Close();
    bool IsClosed() const { return _closed; }

    static void SetText(engine::Text* label, std::string_view s);

protected:
    virtual void OnShow(const DialogSetupRef& dlgInfo) = 0;

private:
    DialogCloseEvent _closeEvent;
    bool _closed = false;
};

} // namespace holdem

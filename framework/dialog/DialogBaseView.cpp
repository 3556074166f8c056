#include "framework/dialog/DialogBaseView.h"

#include <string>
#include <utility>

#include "engine/ui/Text.h"

namespace holdem {

void DialogBaseView::Show(DialogSetupRef dlgInfo) {
    DlgSetupInfo = std::move(dlgInfo);
    _closed = false;
    OnShow(DlgSetupInfo);
}

void DialogBaseView::Close() {
    if (_closed) return;
    _closed = true;
    // Hold the record: a close handler may show the next dialog in this very view.
    DialogSetupRef info = DlgSetupInfo;
    _closeEvent.Invoke(info);
}

void DialogBaseView::SetText(engine::Text* label, std::string_view s) {
    if (!label) return;
    label->SetText(std::string(s));
}

} // namespace holdem

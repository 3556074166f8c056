#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "framework/dialog/IDialogBaseView.h"
#include "framework/dialog/IDialogSetupModel.h"

namespace holdem {

// The set-up record of every dialog of the game: texts, buttons and the template to build the view from.
// Empty texts and unset pictures keep what the template shows.
class GenericDialogDataModel : public IDialogSetupModel {
public:
    struct ButtonSetup {
        std::string Text;            // empty: the button keeps its template label
        engine::Sprite Pic;          // unset: the button keeps its template picture
        std::function<void()> Action; // empty: the button only closes the dialog
    };

    std::string Title;
    std::string Body;
    std::vector<ButtonSetup> Buttons;

    bool UseInSceneInstance() const override { return _useInSceneInstance; }
    void SetUseInSceneInstance(bool value) override { _useInSceneInstance = value; }
    IDialogBaseView* InSceneInstance() const override;
    void SetInSceneInstance(IDialogBaseView* view) override;
    const DialogTemplate& Template() const override { return _template; }
    void SetTemplate(DialogTemplate dialogTemplate) override { _template = std::move(dialogTemplate); }

private:
    bool _useInSceneInstance = false;
    IDialogBaseView* _inSceneInstance = nullptr;
    std::weak_ptr<const void> _inSceneLife;
    DialogTemplate _template;
};

} // namespace holdem

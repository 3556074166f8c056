#pragma once
#include <string>

#include "framework/dialog/IDialogSetupModel.h"

namespace engine {
class GameObject;
}

namespace holdem {

class GenericDialogView;

// The menu scene's dialog templates.
class MenuPrefabs {
public:
    // The help dialog: a tall panel whose body scrolls; its texts are the template's own ("How to play" and
    // the help text), its one button closes it.
    static GenericDialogView& BuildHelpDialog(engine::GameObject& container, const std::string& helpText);
    static DialogTemplate HelpDialogTemplate(std::string helpText);
    // The update-required dialog: its title and body are the template's; the record gives the one button.
    static GenericDialogView& BuildUpdateRequiredDialog(engine::GameObject& container);
    static DialogTemplate UpdateRequiredDialogTemplate();
};

} // namespace holdem

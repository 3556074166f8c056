#pragma once
#include <string>
#include <vector>

#include "framework/dialog/IDialogSetupModel.h"
#include "scenes/MainMenuScene.h"

namespace engine {
class GameObject;
}

namespace holdem {

class GenericDialogView;

// The menu scene's dialog templates.
class MenuPrefabs {
public:
    // The help dialog: a tall panel whose body scrolls, the help text's sections with their headings in gold;
    // its texts are the template's own, its one button closes it.
    static GenericDialogView& BuildHelpDialog(engine::GameObject& container,
                                              const std::vector<MainMenuScene::HelpSection>& sections);
    // Reads the help text when the dialog opens: most visits to the menu never open it.
    static DialogTemplate HelpDialogTemplate();
    // The update-required dialog: its title and body are the template's; the record gives the one button.
    static GenericDialogView& BuildUpdateRequiredDialog(engine::GameObject& container);
    static DialogTemplate UpdateRequiredDialogTemplate();
};

} // namespace holdem

#pragma once
#include <string>

#include "framework/dialog/IDialogSetupModel.h"

namespace engine {
class GameObject;
class Runtime;
} // namespace engine

namespace holdem {

class DialogSpawnEvent;
class DialogSystemController;
class GenericDialogView;

// The dialog layer of a scene and the game's dialog template.
class DialogPrefabs {
public:
    // The shared dialog channel's name in the runtime's asset registry.
    static constexpr const char* DialogChannelAsset = "DialogSpawnEvent";
    static DialogSpawnEvent& SharedDialogChannel(engine::Runtime& runtime);

    // Builds "DialogContainer" as the last child of `canvas` (so dialogs draw over the whole scene), with the
    // scene's DialogSystemController and the listener that connects the channel to it. Build it after
    // everything else of the canvas.
    static DialogSystemController& BuildDialogSystem(engine::GameObject& canvas, DialogSpawnEvent& channel);

    // The generic dialog: a centred panel with "TitleText", "BodyText" and up to three buttons
    // ("Button0".."Button2", captions in their "Text" child) in "ButtonRow". The buttons a record does not
    // use are hidden and the others spread across the row.
    static GenericDialogView& BuildGenericDialog(engine::GameObject& container);
    // The same as a template for set-up records.
    static DialogTemplate GenericDialogTemplate();
};

} // namespace holdem

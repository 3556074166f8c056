/*
 * Builds the dialog layer of a canvas and connects it to a spawn channel that is shared through
 * the runtime's assets. A set-up record raised on the channel reaches the listener on the
 * container, which hands it to the controller on the same object as a queued or a critical dialog.
 * The dialog itself comes from a template function that is given the container and returns the
 * finished view. The views and the controller keep plain pointers into the object tree built here.
 */
#include "scenes/DialogPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialog/DialogSpawnEvent.h"
#include "framework/dialog/DialogSpawnListener.h"
#include "framework/dialog/DialogSystemController.h"
#include "framework/dialog/GenericDialogView.h"
#include "scenes/SceneKit.h"

namespace holdem {

using engine::GameObject;
using Palette = SceneKit::Palette;

namespace {
constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 860.0f;
constexpr float kRowWidth = 820.0f;
// Has to stay below a third of the row: 820 / 3 is about 273, which leaves some 23 units between
// neighbouring buttons.
constexpr float kButtonWidth = 250.0f;
constexpr float kButtonHeight = 120.0f;
} // namespace

// Callers with the same runtime get the same channel, whichever of them asks first, so sender and
// listener need not know each other.
DialogSpawnEvent& DialogPrefabs::SharedDialogChannel(engine::Runtime& runtime) {
    return runtime.Assets().GetOrCreate<DialogSpawnEvent>(DialogChannelAsset);
}

DialogSystemController& DialogPrefabs::BuildDialogSystem(GameObject& canvas, DialogSpawnEvent& channel) {
    GameObject& container = SceneKit::AddLayer(canvas, "DialogContainer");
    // Idle, the container lets every tap through; the controller makes it block while a dialog is up.
    auto& group = container.AddComponent<engine::CanvasGroup>();
    group.BlocksInput = false;
    container.AddComponent<engine::Image>().SetColor(Palette::Clear);

    auto& controller = container.AddComponent<DialogSystemController>();
    controller.DlgContainer = &container;
    controller.BlockingShade = Palette::Shade;

    auto& listener = container.AddComponent<DialogSpawnListener>();
    listener.Event = &channel;
    // The lambdas hold the controller by reference, so it must live as long as the bindings; both
    // components sit on the container.
    listener.QueueDialogObserver.Bind(&controller, [&controller](DialogSetupRef r) { controller.QueueDialog(r); });
    listener.ShowCriticalDialogObserver.Bind(&controller,
                                             [&controller](DialogSetupRef r) { controller.ShowCriticalDialog(r); });
    return controller;
}

GenericDialogView& DialogPrefabs::BuildGenericDialog(GameObject& container) {
    GameObject& dialog = SceneKit::AddLayer(container, "GenericDialog");
    dialog.AddComponent<engine::CanvasGroup>();
    auto& view = dialog.AddComponent<GenericDialogView>();

    const float left = (SceneKit::CanvasWidth - kPanelWidth) * 0.5f;
    // The extra 60 lifts the panel above the exact centre, as y grows downwards here.
    const float top = (SceneKit::CanvasHeight - kPanelHeight) * 0.5f - 60.0f;
    // A rim of gold around the dark panel, as the table's plaques have.
    SceneKit::AddPanel(dialog, "Rim", left - 8.0f, top - 8.0f, kPanelWidth + 16.0f, kPanelHeight + 16.0f,
                       Palette::Gold);
    // Added after the rim, so it covers all of it but 8 units along each edge.
    auto& panelImage = SceneKit::AddPanel(dialog, "Panel", left, top, kPanelWidth, kPanelHeight,
                                          {0.08f, 0.12f, 0.16f, 1.0f});
    // The panel swallows taps that miss the buttons, so they never reach the shade's scene beneath.
    panelImage.RaycastTarget = true;
    GameObject& panel = panelImage.Object();

    auto& title = SceneKit::AddLabel(panel, "TitleText", "Notice", 40.0f, 36.0f, kPanelWidth - 80.0f, 100.0f, 64.0f,
                                     engine::Text::Alignment::MiddleCenter);
    title.Bold = true;
    title.SetColor(Palette::Gold);
    SceneKit::AddImage(panel, "Divider", "", 80.0f, 146.0f, kPanelWidth - 160.0f, 4.0f, {0.98f, 0.78f, 0.26f, 0.5f});
    view.TitleText = &title;
    view.BodyText = &SceneKit::AddLabel(panel, "BodyText", "", 50.0f, 180.0f, kPanelWidth - 100.0f, 460.0f, 50.0f,
                                        engine::Text::Alignment::MiddleCenter);

    // The row starts at 860 - 120 - 50 = 690, which is 50 below the end of the body text (180 +
    // 460 = 640).
    GameObject& row = SceneKit::AddBox(panel, "ButtonRow", (kPanelWidth - kRowWidth) * 0.5f,
                                       kPanelHeight - kButtonHeight - 50.0f, kRowWidth, kButtonHeight);
    const engine::Color colors[] = {Palette::ButtonBlue, Palette::ButtonGreen, Palette::ButtonGrey};
    const char* captions[] = {"O.K.", "Yes", "Cancel"};
    // The order of the pushes is the button index. The buttons start at x 0, 273 and 547.
    for (int i = 0; i < 3; ++i) {
        view.Buttons.push_back(&SceneKit::AddButton(row, "Button" + std::to_string(i), captions[i],
                                                    static_cast<float>(i) * (kRowWidth / 3.0f), 0.0f, kButtonWidth,
                                                    kButtonHeight, colors[i], 48.0f));
    }
    // Must equal the width the row was built with, since the view spreads the buttons in use
    // across it.
    view.ButtonRowWidth = kRowWidth;
    return view;
}

DialogTemplate DialogPrefabs::GenericDialogTemplate() {
    // Captures nothing, so the template may outlive the scene that asked for it; each call builds
    // a new dialog.
    return [](GameObject& container) -> DialogBaseView& { return BuildGenericDialog(container); };
}

} // namespace holdem

/*
 * Builds the help and update-required dialogs as trees of UI objects under a container and returns
 * the GenericDialogView wired to them. The two template functions wrap the builders in lambdas, so
 * nothing is built or read until a template is run. The help dialog is laid out in one pass: a
 * running y places the sections, its final value sizes the scrolled content, and the scroll view,
 * bar and hint are then tied together. The update dialog starts from the generic dialog and
 * replaces its texts.
 */
#include "scenes/MenuPrefabs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "framework/dialog/GenericDialogView.h"
#include "scenes/DialogPrefabs.h"
#include "scenes/SceneKit.h"
#include "screens/menu/ScrollHintView.h"

namespace holdem {

using engine::GameObject;
using Palette = SceneKit::Palette;
using Align = engine::Text::Alignment;

namespace {

// How tall a text runs when wrapped into `width` at `fontSize`: a fair estimate of the glyph widths is all
// the scroll view needs to let the player reach the last line.
float EstimatedHeight(const std::string& text, float width, float fontSize) {
    // At width 860 and font 34 a glyph counts as 17.68 wide, so 48.6 characters fit, which the
    // casts below cut to 48. The floor of 1 keeps the integer division from dividing by zero when
    // the box is narrower than one glyph.
    const float charsPerLine = std::max(1.0f, width / (fontSize * 0.52f));
    float lines = 0.0f;
    // Rounds up for each source line: 97 characters at 48 a line give (97 + 47) / 48 = 3. A blank
    // line divides to 0 and is lifted to 1, because it still takes up height.
    for (const std::string& line : engine::Text::SplitLines(text))
        lines += std::max(1.0f, static_cast<float>((line.size() + static_cast<size_t>(charsPerLine) - 1) /
                                                   static_cast<size_t>(charsPerLine)));
    // Three lines at font 34 come to 3 * 40.8 + 10.2 = 132.6.
    return lines * fontSize * 1.2f + fontSize * 0.3f;
}

} // namespace

GenericDialogView& MenuPrefabs::BuildHelpDialog(GameObject& container,
                                                const std::vector<MainMenuScene::HelpSection>& sections) {
    constexpr float width = 960.0f;
    constexpr float height = 1640.0f;
    const float left = (SceneKit::CanvasWidth - width) * 0.5f;
    const float top = (SceneKit::CanvasHeight - height) * 0.5f;

    GameObject& dialog = SceneKit::AddLayer(container, "HelpDialog");
    dialog.AddComponent<engine::CanvasGroup>();
    auto& view = dialog.AddComponent<GenericDialogView>();
    // Added before the panel and 8 units larger on every side, so the panel covers all of it but a
    // gold border.
    SceneKit::AddPanel(dialog, "Rim", left - 8.0f, top - 8.0f, width + 16.0f, height + 16.0f, Palette::Gold);
    auto& panelImage = SceneKit::AddPanel(dialog, "Panel", left, top, width, height, {0.08f, 0.12f, 0.16f, 1.0f});
    // Taps on the panel stop here instead of reaching what lies beneath the dialog.
    panelImage.RaycastTarget = true;
    GameObject& panel = panelImage.Object();

    auto& title = SceneKit::AddLabel(panel, "TitleText", "How to play", 40.0f, 30.0f, width - 80.0f, 100.0f, 64.0f,
                                     Align::MiddleCenter);
    title.Bold = true;
    title.SetColor(Palette::Gold);
    view.TitleText = &title;
    SceneKit::AddImage(panel, "Divider", "", 80.0f, 136.0f, width - 160.0f, 4.0f, {0.98f, 0.78f, 0.26f, 0.5f});

    // The sections scroll inside a viewport between the title and the button.
    constexpr float bodyWidth = width - 100.0f;
    // 1280 tall: it starts at 170, under the divider, and ends at 1450, 30 above the button row at
    // 1480.
    constexpr float viewportHeight = height - 170.0f - 190.0f;
    constexpr float bodyFont = 34.0f;
    constexpr float headingFont = 40.0f;
    GameObject& scrollObject = SceneKit::AddBox(panel, "BodyScroll", 50.0f, 170.0f, bodyWidth, viewportHeight);
    // A clear image gives the whole viewport a surface for the pointer, the gaps between labels
    // included.
    scrollObject.AddComponent<engine::Image>().SetColor(Palette::Clear);
    auto& scroll = scrollObject.AddComponent<engine::ScrollView>();
    // A wheel notch moves the rules by about two lines.
    scroll.ScrollSensitivity = bodyFont * 2.4f;
    GameObject& content = SceneKit::AddBox(scrollObject, "Content", 0.0f, 0.0f, bodyWidth, viewportHeight);
    float y = 0.0f;
    // y is the top of the next free row. A section with a heading and a three-line body moves it
    // by 60 + 132.6 + 24 = 216.6; one without a heading gets no heading label and no gap for it.
    for (size_t i = 0; i < sections.size(); ++i) {
        const std::string index = std::to_string(i);
        if (!sections[i].Heading.empty()) {
            auto& heading = SceneKit::AddLabel(content, "Heading" + index, sections[i].Heading, 0.0f, y, bodyWidth,
                                               headingFont * 1.4f, headingFont, Align::MiddleLeft);
            heading.Bold = true;
            heading.SetColor(Palette::Gold);
            y += headingFont * 1.5f;
        }
        const float bodyHeight = EstimatedHeight(sections[i].Body, bodyWidth, bodyFont);
        auto& body = SceneKit::AddLabel(content, "Section" + index, sections[i].Body, 0.0f, y, bodyWidth, bodyHeight,
                                        bodyFont, Align::UpperLeft);
        // The dialog's body label is the first section: a record with a body of its own would show it there.
        if (!view.BodyText) view.BodyText = &body;
        y += bodyHeight + 24.0f;
    }
    // The height is known only after the loop. It never drops below the viewport's, so a short
    // text, or no sections at all, leaves content that exactly fills the view.
    content.GetComponent<engine::RectTransform>()->SizeDelta.y = std::max(viewportHeight, y);
    scroll.Content = content.GetComponent<engine::RectTransform>();

    // A bar beside the text shows that it scrolls and how far along it is.
    auto& bar = SceneKit::AddImage(panel, "ScrollBar", SceneKit::PanelSprite, 50.0f + bodyWidth + 14.0f, 170.0f,
                                   12.0f, viewportHeight, {1.0f, 1.0f, 1.0f, 0.10f});
    auto& thumb = SceneKit::AddImage(bar.Object(), "Thumb", SceneKit::PanelSprite, 0.0f, 0.0f, 12.0f, 200.0f,
                                     {0.98f, 0.78f, 0.26f, 0.75f});
    // The hint works from the same scroll view and the bar's real height; if the bar is resized,
    // BarHeight must follow.
    auto& hint = dialog.AddComponent<ScrollHintView>();
    hint.Scroll = &scroll;
    hint.Bar = &bar.Object();
    hint.Thumb = thumb.Object().GetComponent<engine::RectTransform>();
    hint.BarHeight = viewportHeight;

    GameObject& row = SceneKit::AddBox(panel, "ButtonRow", 80.0f, height - 160.0f, width - 160.0f, 120.0f);
    engine::Button& gotIt = SceneKit::AddButton(row, "Button0", "Got it", (width - 160.0f - 360.0f) * 0.5f, 0.0f,
                                                360.0f, 120.0f, Palette::ButtonGreen, 48.0f);
    // The help only informs: the back key closes it as the button does, and so does Return.
    gotIt.Object().AddComponent<engine::KeyShortcut>("back");
    gotIt.Object().AddComponent<engine::KeyShortcut>("Return");
    view.Buttons.push_back(&gotIt);
    return view;
}

DialogTemplate MenuPrefabs::HelpDialogTemplate() {
    return [](GameObject& container) -> DialogBaseView& {
        // The sections are a temporary that lives only for this call, so BuildHelpDialog must not
        // keep references into them. The text is read again at each opening.
        return BuildHelpDialog(container, MainMenuScene::HelpSections());
    };
}

GenericDialogView& MenuPrefabs::BuildUpdateRequiredDialog(GameObject& container) {
    GenericDialogView& view = DialogPrefabs::BuildGenericDialog(container);
    // Set after the generic build so that these texts replace whatever it put there; a label the
    // generic dialog lacks is skipped.
    if (view.TitleText) view.TitleText->SetText("Update required");
    if (view.BodyText)
        view.BodyText->SetText("A new version of Hold'em Hustle is out.<br><br>Update the game to keep playing.");
    return view;
}

DialogTemplate MenuPrefabs::UpdateRequiredDialogTemplate() {
    return [](GameObject& container) -> DialogBaseView& { return BuildUpdateRequiredDialog(container); };
}

} // namespace holdem

#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/Sprite.h"
#include "framework/viewstack/ViewStackBase.h"

namespace engine {
class Button;
class Image;
class Slider;
} // namespace engine

namespace holdem {

class ActionBroadcastEvent;
class CardArtStore;

// The options view: music and sound-effect volumes (sliders over 0..1) and the choice of card back.
// Volumes reach the audio at once while a slider moves and are saved when the view closes; a card-back
// choice is saved at once.
class OptionsView : public ViewStackBase {
public:
    ActionBroadcastEvent* ActionSync = nullptr;
    CardArtStore* CardArtSync = nullptr;
    engine::Image* ActiveCardBack = nullptr;
    engine::Slider* MusicVolSlider = nullptr;
    engine::Slider* SfxVolSlider = nullptr;
    // The card-back choices, by index into the art store's backs, and the ring that marks the chosen one.
    std::vector<engine::Button*> CardBackBtns;
    engine::Image* CardBackSelection = nullptr;
    engine::Button* CloseBtn = nullptr;

    // A volume as the settings keep it: within 0..1, full for a value that is not a number.
    static float Level(float vol);

    void OnMusicVolChanged(float vol);
    void OnSfxVolChanged(float vol);
    void Show() override;
    void Hide() override;
    void SetActiveCardBackground();
    void OnClick_CardBackChange(int32_t index);
    void OnClick_Close();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ReadVolumes();
    void MarkChosenBack();

    // The hide of the creation hook is not a close: it must not write the settings.
    bool _created = false;
};

} // namespace holdem

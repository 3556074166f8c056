#include "screens/menu/OptionsView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "flow/ActionBroadcastEvent.h"
#include "flow/CrossSceneData.h"
#include "framework/viewstack/ViewStackEvent.h"
#include "table/CardArtStore.h"

namespace holdem {

// Levels come from sliders over 0..1, but a scene may give a slider another range: the settings keep 0..1.
float OptionsView::Level(float vol) { return std::isfinite(vol) ? std::clamp(vol, 0.0f, 1.0f) : 1.0f; }

void OptionsView::OnCreate() {
    ViewStackBase::OnCreate();
    _created = true;
}

void OptionsView::OnStart() {
    ReadVolumes();
    if (MusicVolSlider) MusicVolSlider->onValueChanged.AddListener([this](float v) { OnMusicVolChanged(v); });
    if (SfxVolSlider) SfxVolSlider->onValueChanged.AddListener([this](float v) { OnSfxVolChanged(v); });
    for (size_t i = 0; i < CardBackBtns.size(); ++i) {
        if (CardBackBtns[i])
            CardBackBtns[i]->onClick.AddListener([this, i] { OnClick_CardBackChange(static_cast<int32_t>(i)); });
    }
    if (CloseBtn) CloseBtn->onClick.AddListener([this] { OnClick_Close(); });
}

void OptionsView::ReadVolumes() {
    const UserSettingsModel& settings = CrossSceneData::UserSettings;
    if (MusicVolSlider) MusicVolSlider->SetValueWithoutNotify(Level(settings.MusicVolume));
    if (SfxVolSlider) SfxVolSlider->SetValueWithoutNotify(Level(settings.SFXVolume));
}

void OptionsView::OnMusicVolChanged(float vol) {
    vol = Level(vol);
    CrossSceneData::UserSettings.MusicVolume = vol;
    if (ActionSync) ActionSync->Raise_SetMusicVolume(vol);
}

void OptionsView::OnSfxVolChanged(float vol) {
    vol = Level(vol);
    CrossSceneData::UserSettings.SFXVolume = vol;
    if (ActionSync) ActionSync->Raise_SetSfxVolume(vol);
}

void OptionsView::Show() {
    // The menu loads the settings when it starts; whichever of the two started first, the sliders show
    // what is stored by the time the player opens the view.
    ReadVolumes();
    SetActiveCardBackground();
    ViewStackBase::Show();
}

void OptionsView::Hide() {
    if (_created && IsShown()) CrossSceneData::UserSettings.SaveSettings();
    ViewStackBase::Hide();
}

namespace {
// The chosen back as the art store reads it: the settings' index, the default back for an index the store
// does not have.
int32_t ChosenBack(const CardArtStore* store) {
    if (store) return store->ActiveBackIndex();
    return CrossSceneData::UserSettings.ActiveCardBackIndex;
}
engine::Sprite ChosenBackSprite(const CardArtStore* store) {
    if (store) return store->ActiveCardBack();
    return engine::Sprite("card/back/" + std::to_string(CardArtStore::DefaultBackIndex));
}
size_t BackCount(const CardArtStore* store, size_t fallback) { return store ? store->CardBacks.size() : fallback; }
} // namespace

void OptionsView::SetActiveCardBackground() {
    if (ActiveCardBack) {
        ActiveCardBack->SetEnabled(false);
        ActiveCardBack->SetSprite(ChosenBackSprite(CardArtSync));
        ActiveCardBack->SetEnabled(true);
    }
    MarkChosenBack();
}

void OptionsView::MarkChosenBack() {
    if (!CardBackSelection) return;
    const int32_t chosen = ChosenBack(CardArtSync);
    if (chosen < 0 || static_cast<size_t>(chosen) >= CardBackBtns.size() || !CardBackBtns[static_cast<size_t>(chosen)]) {
        CardBackSelection->Object().SetActive(false);
        return;
    }
    // The ring sits behind the chosen back, a little larger than it.
    auto* ring = CardBackSelection->GetComponent<engine::RectTransform>();
    auto* target = CardBackBtns[static_cast<size_t>(chosen)]->GetComponent<engine::RectTransform>();
    if (ring && target) {
        ring->AnchoredPosition = target->AnchoredPosition + engine::Vec2{-12.0f, 12.0f};
        ring->SizeDelta = target->SizeDelta + engine::Vec2{24.0f, 24.0f};
    }
    CardBackSelection->Object().SetActive(true);
}

void OptionsView::OnClick_CardBackChange(int32_t index) {
    const size_t backs = BackCount(CardArtSync, CardBackBtns.size());
    if (index < 0 || static_cast<size_t>(index) >= backs) {
        engine::Log::Warning("Card back " + std::to_string(index) + " does not exist; choice ignored");
        return;
    }
    CrossSceneData::UserSettings.ActiveCardBackIndex = index;
    SetActiveCardBackground();
    CrossSceneData::UserSettings.SaveSettings();
}

void OptionsView::OnClick_Close() {
    if (ViewStackSync) ViewStackSync->RaisePopViewEvent(this, true);
}

} // namespace holdem

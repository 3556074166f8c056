/*
 * Looks a name up in the list of looks and puts that look's sprite and colour on the object's own
 * picture.
 */
#include "framework/ui/ImageSelector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace holdem {

void ImageSelector::OnCreate() {
    _image = GetComponent<engine::Image>();
    if (!_image) engine::Log::Error("ImageSelector on '" + Object().Name() + "' has no picture");
}

void ImageSelector::SetSprite(std::string_view name) {
    for (const ImageDataModel& entry : Images) {
        if (entry.name == name) {
            SetSprite(entry);
            return;
        }
    }
}

void ImageSelector::SetSprite(const ImageDataModel& data) {
    // Asked before creation (a builder choosing the first look): find the picture now.
    if (!_image) _image = GetComponent<engine::Image>();
    // Without a picture the request is dropped, not kept for later.
    if (!_image) return;
    _image->SetEnabled(false);
    _image->SetSprite(data.sprite);
    // Set with every look, so the previous tint does not carry over.
    _image->SetColor(data.color);
    _image->SetEnabled(true);
}

} // namespace holdem

#include "framework/ui/ImageSelector.h"

#include "engine/ui/Image.h"

namespace holdem {

void ImageSelector::OnCreate() { _image = GetComponent<engine::Image>(); }

void ImageSelector::SetSprite(const std::string& name) {
    for (const ImageDataModel& data : Images)
        if (data.name == name) {
            SetSprite(data);
            return;
        }
}

void ImageSelector::SetSprite(const ImageDataModel& data) {
    if (!_image) _image = GetComponent<engine::Image>();
    if (!_image) return;
    _image->SetEnabled(false);
    _image->SetSprite(data.sprite);
    _image->SetColor(data.color);
    _image->SetEnabled(true);
}

} // namespace holdem

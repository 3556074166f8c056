#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace holdem {

// A picture that switches between named sprites.
class ImageSelector : public engine::Component {
public:
    struct ImageDataModel {
        std::string name;
        engine::Sprite sprite;
        engine::Color color = engine::Color::White();
    };
    std::vector<ImageDataModel> Images;

    void SetSprite(const std::string& name);
    void SetSprite(const ImageDataModel& data);

protected:
    void OnCreate() override;

private:
    engine::Image* _image = nullptr;
};

} // namespace holdem

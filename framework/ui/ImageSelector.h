#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Image;
}

namespace holdem {

// A picture that switches between named looks (the table's mode picture: "Showdown", "SideHustle").
class ImageSelector : public engine::Component {
public:
    struct ImageDataModel {
        std::string name;
        engine::Sprite sprite;
        engine::Color color = engine::Color::White();
    };

    std::vector<ImageDataModel> Images;

    // The first entry of that exact name; an unknown name changes nothing.
    void SetSprite(std::string_view name);
    void SetSprite(const ImageDataModel& data);

protected:
    void OnCreate() override;

private:
    engine::Image* _image = nullptr;
};

} // namespace holdem

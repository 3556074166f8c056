#pragma once
#include <string>
#include <utility>

namespace engine {

// A picture referred to by name. The backend resolves the name to a texture when it draws, so the
// game and the headless runs pass sprites around without loading any art.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    bool IsSet() const { return !_name.empty(); }
    explicit operator bool() const { return IsSet(); }

    friend bool operator==(const Sprite&, const Sprite&) = default;

private:
    std::string _name;
};

} // namespace engine

#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/art/ArtGenerator.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/ui/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class GameObject;
class Graphic;
class Runtime;
class Selectable;
class Text;
} // namespace engine

namespace engine::sdl {

// Turns the loaded scenes into a list of draw items (pictures, fills, labels, widget parts), tells
// whether that list differs from the one drawn last, and draws it with an SDL renderer. Sprites are
// painted once per name and size by the art generator and kept as textures; text runs are kept as
// textures too, and both caches drop what has not been drawn for a while.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Collects the items of every loaded scene (the active one, then the persistent one) for an output
    // of `width` x `height` pixels. `pressed` is the control held down, for its pressed look. Returns
    // whether the picture differs from the last one drawn.
    // `focused` is the text field being typed into, which shows a caret.
    bool Collect(Runtime& runtime, int width, int height, const Selectable* pressed,
                 const Selectable* focused = nullptr);
    // Draws the collected items and remembers them as drawn.
    void Draw();
    // Makes the next Collect report a change (window resized, exposed).
    void Invalidate() { _drawnSignature = 0; }
    size_t ItemCount() const { return _items.size(); }
    size_t TextureCount() const { return _sprites.size() + _runs.size(); }

private:
    enum class Kind : uint8_t { Fill, RoundFill, Sprite, Label, ClipPush, ClipPop };
    struct Item {
        Kind kind = Kind::Fill;
        bool flipX = false;
        bool bold = false;
        uint8_t align = 4;
        float cx = 0, cy = 0, w = 0, h = 0, angle = 0; // window pixels; angle clockwise degrees
        float fontPx = 0;
        Color color{};
        const std::string* text = nullptr; // sprite name or label text, alive until the frame ends
        std::string ownText;               // text the item owns (field contents, list captions)
        int reqW = 0, reqH = 0;            // sprite texture size wanted
        uint64_t revision = 0;             // of the graphic drawn
    };
    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
        Affine Then(const Affine& o) const; // this * o
    };
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        bool opaque = false;
    };

    void Visit(GameObject& object, const Affine& parent, Vec2 parentSize, float alpha, bool interactable, Vec2 scale);
    // Places an item over the rectangle (0, 0, size) of the transform; false when it is off screen.
    bool Place(Item& item, const Affine& m, Vec2 size) const;
    void Push(Item item, std::vector<Item>* into = nullptr);
    void AddLabel(const Affine& m, Vec2 size, const std::string* text, std::string own, float fontSize, bool bold,
                  uint8_t align, Color color, uint64_t revision, Vec2 scale, std::vector<Item>* into = nullptr);
    void AddWidgets(GameObject& object, const Affine& m, Vec2 size, float alpha, bool interactable, Vec2 scale);
    void Hash(const Item& item);

    SDL_Texture* SpriteTexture(const std::string& name, int w, int h);
    SDL_Texture* RunTexture(const std::string& text, int px, bool bold, int& w, int& h);
    SDL_Texture* CornerTexture();
    void DrawFill(const Item& item, bool round);
    void DrawLabel(const Item& item);
    void Sweep();

    SDL_Renderer* _renderer;
    FontLibrary _fonts;
    art::ArtGenerator _art;
    std::vector<Item> _items;
    std::vector<Item> _overlay; // open drop-down lists, over everything
    uint64_t _signature = 0;
    uint64_t _drawnSignature = 0;
    float _scale = 1.0f;
    float _outW = 0, _outH = 0;
    Vec2 _offset{};
    const Selectable* _pressed = nullptr;
    uint64_t _frame = 0;
    struct Recent {
        int w = 0, h = 0;
        uint64_t frame = 0;
    };
    std::unordered_map<std::string, Cached> _sprites;
    std::unordered_map<std::string, Recent> _recent; // the exact size last painted, per name
    std::unordered_map<std::string, Cached> _runs;
    SDL_Texture* _corner = nullptr;
    bool _lastOpaque = false; // of the sprite texture looked up last
    bool _generated = false;  // art painted since the last sweep
    std::vector<Rect> _clips; // window pixels, x, y top-left
    const Selectable* _focused = nullptr;
};

} // namespace engine::sdl

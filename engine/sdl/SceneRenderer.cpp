/*
 * Walks the object tree into a flat list of window-space draw items, hashes that list to tell
 * whether anything visible changed, and plays it back through SDL. Collect has to run before Draw,
 * and the scenes must stay unchanged in between, because items borrow sprite names and label texts
 * by pointer. On the way down, Visit composes transforms, alpha, interactability and scale, Place
 * turns each rectangle into pixels and culls it, and clip items bracket the children of a scroll
 * view. Draw looks textures up in caches keyed by name or text plus size, stamps them with a frame
 * counter, and now and then sweeps out the stale ones.
 */
#include "engine/sdl/SceneRenderer.h"

#include <SDL.h>
#include <malloc.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/art/Raster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/IntInputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::sdl {

namespace {

// Degrees per radian: multiplying turns radians into degrees, dividing turns degrees into radians.
constexpr float kDegrees = 180.0f / 3.14159265358979f;
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Texture sizes go up in steps of a quarter octave, so a scale animation reuses a few textures.
int Bucket(float v) {
    // Small sizes keep their exact pixel count; at 16 and below a quarter-octave step would be
    // only a few pixels or less.
    if (v <= 16.0f) return std::max(1, static_cast<int>(std::ceil(v)));
    // Rounds up to the next power of 2^(1/4): 100 gives log2 of about 6.64, times 4 is 26.6, up to
    // 27, so 2^6.75, which becomes 108. The small subtraction keeps an exact step such as 64 from
    // being pushed to the next one by float error.
    const float k = std::ceil(std::log2(v) * 4.0f - 1e-3f) / 4.0f;
    return static_cast<int>(std::ceil(std::exp2(k)));
}

// Clamping comes first because a value outside 0 to 1 would wrap in the cast; 0.5 becomes 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Art that Visit fits into a centred square when its image preserves aspect. The first two tests
// match by prefix, the last needs the whole name.
bool IsSquareArt(const std::string& name) {
    return name.starts_with("card/suit/") || name.starts_with("chip/") || name == "ui/round";
}

// Scales only the alpha, so a dimmed text fades into what lies behind it and does not darken.
Color Dimmed(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

} // namespace

// A point goes through `o` first and then through this transform, so parent.Then(local) takes a
// child's coordinates to the canvas. The offset of `o` is itself scaled and turned: a parent scale
// of 2 with a child offset of 10 moves the child by 20.
SceneRenderer::Affine SceneRenderer::Affine::Then(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// The renderer is borrowed and must outlive this object. _art receives a pointer to _fonts, which
// relies on _fonts being declared before it in the class. Blending is switched on for plain fills
// because SDL's default draw mode ignores alpha.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : _renderer(renderer), _art(&_fonts) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// The textures belong to the renderer, so this must run while the renderer still exists.
SceneRenderer::~SceneRenderer() {
    for (auto& [k, c] : _sprites) SDL_DestroyTexture(c.texture);
    for (auto& [k, c] : _runs) SDL_DestroyTexture(c.texture);
    if (_corner != nullptr) SDL_DestroyTexture(_corner);
}

bool SceneRenderer::Collect(Runtime& runtime, int width, int height, const Selectable* pressed,
                            const Selectable* focused) {
    _items.clear();
    _overlay.clear();
    _clips.clear();
    _pressed = pressed;
    _focused = focused;
    _outW = static_cast<float>(width);
    _outH = static_cast<float>(height);
    const CanvasScaler scaler(width, height);
    _scale = scaler.Scale();
    // Where canvas (0, 0) lands in the window; Place adds x to it and subtracts y from it.
    const Vec2 origin = scaler.CanvasToWindow(Vec2{0.0f, 0.0f});
    _offset = origin;

    const Vec2 canvas{CanvasScaler::ReferenceWidth, CanvasScaler::ReferenceHeight};
    const Affine identity;
    // Each root is laid out against the whole reference canvas, whatever the window size; the
    // window scale enters only in Place and in the pixel sizes.
    auto visitScene = [&](Scene* scene) {
        if (scene == nullptr) return;
        for (const auto& root : scene->Roots()) Visit(*root, identity, canvas, 1.0f, true, {1.0f, 1.0f});
    };
    // List order is paint order, so the persistent scene lies over the active one.
    visitScene(runtime.Scenes().ActiveScene());
    visitScene(&runtime.Scenes().PersistentScene());
    // Appended after both scenes and after their last ClipPop, so open lists cover everything and
    // no scroll view's clip is in force when they are drawn.
    for (Item& item : _overlay) _items.push_back(std::move(item));
    _overlay.clear();

    // The output size is hashed ahead of the items, so a resize counts as a change even if every
    // item lands on the same pixels.
    _signature = kFnvOffset;
    const float dims[2] = {_outW, _outH};
    const auto* bytes = reinterpret_cast<const uint8_t*>(dims);
    for (size_t i = 0; i < sizeof dims; ++i) _signature = (_signature ^ bytes[i]) * kFnvPrime;
    for (const Item& item : _items) Hash(item);
    // Zero is reserved for "nothing drawn yet" and for Invalidate, so a real signature must never
    // equal it.
    if (_signature == 0) _signature = 1;
    return _signature != _drawnSignature;
}

// Folds one item into the running signature. A field that affects the picture has to show up here,
// or Collect will report no change when only that field differs.
void SceneRenderer::Hash(const Item& item) {
    struct Plain {
        uint8_t kind, flip, bold, align;
        float cx, cy, w, h, angle, fontPx, r, g, b, a;
        const void* text;
        uint64_t revision;
    } plain{};
    // Borrowed text goes in as an address, not as characters, so an edit behind the same address
    // is noticed only through the revision.
    plain = {static_cast<uint8_t>(item.kind), item.flipX, item.bold, item.align, item.cx, item.cy, item.w, item.h,
             item.angle, item.fontPx, item.color.r, item.color.g, item.color.b, item.color.a, item.text, item.revision};
    auto mix = [&](const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) _signature = (_signature ^ p[i]) * kFnvPrime;
    };
    mix(&plain, sizeof plain);
    // Owned text is built anew in each Collect and carries revision 0, so its characters have to
    // be hashed.
    if (!item.ownText.empty()) mix(item.ownText.data(), item.ownText.size());
}

// Fills in the item's window centre, size, angle and mirroring, and returns false when there is
// nothing to see. Only the edge lengths and the direction of the x edge survive, so a shear in the
// transform is not kept.
bool SceneRenderer::Place(Item& item, const Affine& m, Vec2 size) const {
    const Vec2 center = m.Apply({size.x * 0.5f, size.y * 0.5f});
    Vec2 ex{m.a * size.x, m.b * size.x};
    const Vec2 ey{m.c * size.y, m.d * size.y};
    // A negative determinant means the rectangle is mirrored. That is expressed as a horizontal
    // flip plus a turn: a scale of (1, -1) gives flipX with 180 degrees, which together make a
    // vertical flip. Mirroring both axes has a positive determinant and comes out as a plain half
    // turn.
    const float det = m.a * m.d - m.b * m.c;
    item.flipX = det < 0.0f;
    if (item.flipX) ex = {-ex.x, -ex.y};
    item.w = std::hypot(ex.x, ex.y) * _scale;
    item.h = std::hypot(ey.x, ey.y) * _scale;
    // Canvas y points up, the window's down: angles turn the other way.
    item.angle = (item.w > 0.0f) ? -std::atan2(ex.y, ex.x) * kDegrees : 0.0f;
    // Rounding noise from the trigonometry is snapped to zero so that Draw can take its unrotated
    // copy path.
    if (std::abs(item.angle) < 0.01f) item.angle = 0.0f;
    item.cx = _offset.x + center.x * _scale;
    item.cy = _offset.y - center.y * _scale;
    // Drops slivers under a quarter pixel, such as a picture turned edge-on, whose width has
    // shrunk to almost nothing.
    if (item.w < 0.25f || item.h < 0.25f) return false;
    // Half of width plus height is never less than half the diagonal, so this box holds the item
    // at any angle: 30 x 40 gives 35 against a half diagonal of 25.
    const float reach = (item.w + item.h) * 0.5f;
    if (item.cx + reach < 0 || item.cy + reach < 0 || item.cx - reach > _outW || item.cy - reach > _outH) return false;
    // Testing the innermost clip is enough, because Visit has already intersected it with the ones
    // around it.
    if (!_clips.empty()) {
        const Rect& c = _clips.back();
        if (item.cx + reach < c.x || item.cy + reach < c.y || item.cx - reach > c.x + c.width ||
            item.cy - reach > c.y + c.height)
            return false;
    }
    return true;
}

void SceneRenderer::Push(Item item, std::vector<Item>* into) { (into ? *into : _items).push_back(std::move(item)); }

// Emits an object's own graphics, then its widget parts, then its children, so children paint over
// their parent. Transform, size, alpha, interactability and scale are passed by value down the
// tree, so siblings do not affect each other.
void SceneRenderer::Visit(GameObject& o, const Affine& parent, Vec2 parentSize, float alpha, bool interactable,
                          Vec2 scale) {
    if (!o.ActiveSelf()) return;
    if (const auto* group = o.GetComponent<CanvasGroup>(); group != nullptr && group->Enabled()) {
        // The inherited values are reset before the group's own are applied, so such a group still
        // fades and disables by its own settings.
        if (group->IgnoreParentGroups) {
            alpha = 1.0f;
            interactable = true;
        }
        alpha *= std::clamp(group->Alpha, 0.0f, 1.0f);
        interactable = interactable && group->Interactable;
    }
    // About half of one 8-bit alpha step; the whole subtree is skipped, not just this object.
    if (alpha <= 0.002f) return;

    // Without an enabled RectTransform an object draws nothing itself, and its children are laid
    // out in the nearest laid-out ancestor's rectangle.
    Affine m = parent;
    Vec2 size = parentSize;
    const auto* rt = o.GetComponent<RectTransform>();
    if (rt != nullptr && rt->Enabled()) {
        const Rect r = RectTransform::Layout({0.0f, 0.0f, parentSize.x, parentSize.y}, rt->AnchorMin, rt->AnchorMax,
                                             rt->Pivot, rt->AnchoredPosition, rt->SizeDelta);
        const Vec2 pivot = r.Size() * rt->Pivot;
        const float rz = rt->LocalRotation.z / kDegrees;
        // Turning about y or x shows the element edge-on at 90 degrees: its width or height shrinks.
        const float sx = rt->LocalScale.x * std::cos(rt->LocalRotation.y / kDegrees);
        const float sy = rt->LocalScale.y * std::cos(rt->LocalRotation.x / kDegrees);
        const float cs = std::cos(rz), sn = std::sin(rz);
        // Scale first, then rotation about z; the first two numbers are where the x axis goes, the
        // next two where the y axis goes.
        Affine local{cs * sx, sn * sx, -sn * sy, cs * sy, 0.0f, 0.0f};
        // Moves the origin so that the pivot stays fixed under scale and turn. For a 100 x 50
        // rectangle with a centred pivot and scale 2, `moved` is (-100, -50) and tx becomes r.x -
        // 50, so it grows equally to both sides.
        const Vec2 moved = local.Apply({-pivot.x, -pivot.y});
        local.tx = r.x + pivot.x + moved.x;
        local.ty = r.y + pivot.y + moved.y;
        m = parent.Then(local);
        size = r.Size();
        // The x and y turns are left out of this scale on purpose of texture sizing: a card being
        // flipped gets narrower in `m`, but it keeps asking for the same texture size and is not
        // repainted in every frame.
        scale = {scale.x * std::abs(rt->LocalScale.x), scale.y * std::abs(rt->LocalScale.y)};

        const auto* control = o.GetComponent<Selectable>();
        const bool live = control != nullptr && control->Enabled();
        for (const auto& component : o.Components()) {
            const auto* graphic = dynamic_cast<const Graphic*>(component.get());
            if (graphic == nullptr || !graphic->Enabled()) continue;
            Color color = graphic->GetColor();
            color.a *= alpha;
            if (color.a <= 0.002f) continue;
            if (const auto* image = dynamic_cast<const Image*>(graphic)) {
                const std::string& name = image->GetSprite().Name();
                if (live && control == _pressed) color = {color.r * 0.72f, color.g * 0.72f, color.b * 0.72f, color.a};
                // Keeps a quarter of the colour's distance from a darkened grey. Pure red has lum
                // 0.24 and becomes about (0.43, 0.18, 0.18), at 70 percent of its alpha.
                if (live && name == "ui/button" && !(interactable && control->Interactable)) {
                    const float lum = (0.3f * color.r + 0.59f * color.g + 0.11f * color.b) * 0.8f;
                    color = {lum + (color.r - lum) * 0.25f, lum + (color.g - lum) * 0.25f, lum + (color.b - lum) * 0.25f,
                             color.a * 0.7f};
                }
                Item item;
                item.color = color;
                item.revision = graphic->Revision();
                Vec2 drawSize = size;
                Affine dm = m;
                // An image without a sprite name is a plain rectangle, known art becomes a
                // texture, and an unknown name falls back to a rounded rectangle in the image's
                // colour.
                if (name.empty()) {
                    item.kind = Kind::Fill;
                } else if (art::ArtGenerator::IsKnown(name)) {
                    item.kind = Kind::Sprite;
                    item.text = &name;
                    // In a 200 x 100 rectangle the side is 100 and the picture starts at x = 50,
                    // so it is centred and not stretched.
                    if (image->PreserveAspect && IsSquareArt(name)) {
                        const float side = std::min(size.x, size.y);
                        dm = m.Then(Affine{1, 0, 0, 1, (size.x - side) * 0.5f, (size.y - side) * 0.5f});
                        drawSize = {side, side};
                    }
                    // The texture size comes from the layout size and the accumulated scale, not
                    // from item.w, which also shrinks with turns about x and y.
                    item.reqW = std::max(1, static_cast<int>(std::lround(drawSize.x * scale.x * _scale)));
                    item.reqH = std::max(1, static_cast<int>(std::lround(drawSize.y * scale.y * _scale)));

                } else {
                    item.kind = Kind::RoundFill;
                }
                if (Place(item, dm, drawSize)) Push(std::move(item));
            } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
                if (text->GetText().empty()) continue;
                // A caption usually sits on a child of its button: it dims with the button it names.
                const Selectable* owner = control;
                // Only the direct parent is consulted, and only when the text's own object has no
                // control.
                if (owner == nullptr && o.Parent() != nullptr) owner = o.Parent()->GetComponent<Selectable>();
                const bool dim = owner != nullptr && owner->Enabled() && !(interactable && owner->Interactable);
                AddLabel(m, size, &text->GetText(), {}, text->FontSize, text->Bold, static_cast<uint8_t>(text->Align),
                         Dimmed(color, dim ? 0.6f : 1.0f), graphic->Revision(), scale);
            }
        }
        AddWidgets(o, m, size, alpha, interactable, scale);
    }

    const auto* scroll = o.GetComponent<ScrollView>();
    const bool clip = scroll != nullptr && scroll->Enabled() && rt != nullptr;
    if (clip) {
        // Two opposite corners are enough for the upright box SDL clips to; min and max put them
        // in order if the view is mirrored.
        const Vec2 a = m.Apply({0.0f, 0.0f}), b = m.Apply(size);
        // The larger canvas y is the upper edge in the window, since the two y axes run in
        // opposite directions.
        Rect r{_offset.x + std::min(a.x, b.x) * _scale, _offset.y - std::max(a.y, b.y) * _scale,
               std::abs(b.x - a.x) * _scale, std::abs(b.y - a.y) * _scale};
        if (!_clips.empty()) {
            const Rect& c = _clips.back();
            const float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
            const float x1 = std::min(r.x + r.width, c.x + c.width), y1 = std::min(r.y + r.height, c.y + c.height);
            // Nested views that do not overlap would give a negative size, so it is held at zero.
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        _clips.push_back(r);
        Item push;
        push.kind = Kind::ClipPush;
        push.cx = r.x;
        push.cy = r.y;
        push.w = r.width;
        push.h = r.height;
        // Clip items bypass Place, so a push is never culled and always has its matching pop.
        Push(std::move(push));
    }
    for (const auto& child : o.Children()) Visit(*child, m, size, alpha, interactable, scale);
    if (clip) {
        _clips.pop_back();
        Item pop;
        pop.kind = Kind::ClipPop;
        // SDL holds a single clip rectangle, not a stack, so the pop carries the enclosing one to
        // restore. With no enclosing clip its width stays 0, which Draw reads as "no clipping".
        if (!_clips.empty()) {
            const Rect& c = _clips.back();
            pop.cx = c.x;
            pop.cy = c.y;
            pop.w = c.width;
            pop.h = c.height;
        }
        Push(std::move(pop));
    }
}

// The caller gives either a borrowed `text`, which must live until Draw, or null and an owned
// string; DrawLabel uses the pointer whenever it is set.
void SceneRenderer::AddLabel(const Affine& m, Vec2 size, const std::string* text, std::string own, float fontSize,
                             bool bold, uint8_t align, Color color, uint64_t revision, Vec2 scale,
                             std::vector<Item>* into) {
    Item item;
    item.kind = Kind::Label;
    item.text = text;
    item.ownText = std::move(own);
    item.bold = bold;
    item.align = align;
    item.color = color;
    item.revision = revision;
    // A font has one size, so an uneven scale is averaged geometrically: scale (2, 0.5) leaves the
    // size as it was.
    item.fontPx = fontSize * _scale * std::sqrt(scale.x * scale.y);
    if (Place(item, m, size)) Push(std::move(item), into);
}

// Adds the parts that controls have no graphics for. It runs after the object's own graphics and
// before its children, so the parts lie over the control's background.
void SceneRenderer::AddWidgets(GameObject& o, const Affine& m, Vec2 size, float alpha, bool interactable, Vec2 scale) {
    const Color ink{0.12f, 0.12f, 0.14f, alpha};
    if (const auto* field = o.GetComponent<IntInputField>(); field != nullptr && field->Enabled()) {
        std::string shown = field->GetText();
        // The caret is part of the owned text, so gaining or losing focus changes the signature
        // and triggers a redraw.
        if (field == _focused) shown += "|";
        if (!shown.empty()) {
            // Leaves 16 canvas units free on the left; the width passed below is 32 less, which
            // leaves the same on the right.
            const Affine inset = m.Then(Affine{1, 0, 0, 1, 16.0f, 0.0f});
            AddLabel(inset, {size.x - 32.0f, size.y}, nullptr, shown, size.y * 0.5f, false,
                     static_cast<uint8_t>(Text::Alignment::MiddleLeft), ink, 0, scale);
        }
    }
    // A slider whose scene gives it pictures of its own (children: a fill, a handle) is drawn by them alone;
    // a bare slider gets the backend's plain track and knob.
    if (const auto* slider = o.GetComponent<Slider>();
        slider != nullptr && slider->Enabled() && o.Children().empty()) {
        const float t = std::clamp(slider->NormalizedValue(), 0.0f, 1.0f);
        const float trackH = std::max(8.0f, size.y * 0.22f);
        const float knob = size.y * 0.9f;
        const float y = (size.y - trackH) * 0.5f;
        Item track;
        track.kind = Kind::RoundFill;
        track.color = {0.25f, 0.25f, 0.3f, 0.9f * alpha};
        if (Place(track, m.Then(Affine{1, 0, 0, 1, 0, y}), {size.x, trackH})) Push(std::move(track));
        Item filled;
        filled.kind = Kind::RoundFill;
        filled.color = {0.95f, 0.75f, 0.2f, alpha};
        // The filled part is never shorter than it is high, so at the minimum a 300 x 60 slider
        // still shows a round stub 13.2 units wide.
        if (Place(filled, m.Then(Affine{1, 0, 0, 1, 0, y}), {std::max(trackH, size.x * t), trackH}))
            Push(std::move(filled));
        // Static because the item keeps a pointer to the string until Draw; a local would be gone
        // by then.
        static const std::string kRound = "ui/round";
        Item handle;
        handle.kind = Kind::Sprite;
        handle.text = &kRound;
        handle.color = {1, 1, 1, alpha * (interactable ? 1.0f : 0.6f)};
        handle.reqW = handle.reqH = std::max(1, static_cast<int>(std::lround(knob * _scale * scale.x)));
        // The knob is centred on the value, so at either end half of it hangs outside the track.
        if (Place(handle, m.Then(Affine{1, 0, 0, 1, size.x * t - knob * 0.5f, (size.y - knob) * 0.5f}), {knob, knob}))
            Push(std::move(handle));
    }
    if (const auto* toggle = o.GetComponent<Toggle>(); toggle != nullptr && toggle->Enabled()) {
        const float box = std::min(size.y * 0.7f, 60.0f);
        // Right-aligned with an 8 unit margin and centred vertically; the check mark below reuses
        // the same box.
        const Affine at = m.Then(Affine{1, 0, 0, 1, size.x - box - 8.0f, (size.y - box) * 0.5f});
        Item frame;
        frame.kind = Kind::RoundFill;
        frame.color = {0.97f, 0.97f, 0.97f, alpha};
        if (Place(frame, at, {box, box})) Push(std::move(frame));
        if (toggle->IsOn()) {
            static const std::string kCheck = "\xE2\x9C\x93"; // check mark
            AddLabel(at, {box, box}, &kCheck, {}, box * 0.9f, true, static_cast<uint8_t>(Text::Alignment::MiddleCenter),
                     {0.1f, 0.55f, 0.2f, alpha}, 0, scale);
        }
    }
    if (const auto* drop = o.GetComponent<Dropdown>(); drop != nullptr && drop->Enabled()) {
        static const std::string kArrow = "\xE2\x96\xBC"; // down-pointing triangle
        const float arrow = size.y * 0.5f;
        // The arrow's box begins 1.4 arrow widths from the right edge and is one wide, which
        // leaves 0.4 as margin.
        AddLabel(m.Then(Affine{1, 0, 0, 1, size.x - arrow * 1.4f, 0}), {arrow, size.y}, &kArrow, {}, arrow * 0.7f,
                 false, static_cast<uint8_t>(Text::Alignment::MiddleCenter), Color{0.9f, 0.9f, 0.9f, alpha}, 0, scale);
        if (drop->IsOpen()) {
            // The open list: its entries hang below the control, over everything else.
            for (int32_t i = 0; i < static_cast<int32_t>(drop->Options().size()); ++i) {
                const Rect r = drop->ItemRect(i);
                // The entry's rectangle is used as canvas coordinates: `m` is not applied, so the
                // control's own scale or turn does not reach the list.
                const Affine at{1, 0, 0, 1, r.x, r.y};
                Item back;
                back.kind = Kind::Fill;
                // The current value's entry is tinted. List entries are fully opaque whatever the
                // group's alpha, so what lies beneath does not show through.
                back.color = i == drop->Value() ? Color{0.85f, 0.9f, 1.0f, 1.0f} : Color{0.98f, 0.98f, 0.98f, 1.0f};
                if (Place(back, at, r.Size())) Push(std::move(back), &_overlay);
                AddLabel(at.Then(Affine{1, 0, 0, 1, 16.0f, 0}), {r.width - 32.0f, r.height}, nullptr,
                         drop->CaptionOf(i), r.height * 0.5f, false, static_cast<uint8_t>(Text::Alignment::MiddleLeft),
                         {0.1f, 0.1f, 0.12f, 1.0f}, 0, {1, 1}, &_overlay);
            }
        }
    }
}

// --- drawing ---

void SceneRenderer::Draw() {
    // Counts Draw calls, not time; cache ages and the "size is changing" test are measured in
    // these frames.
    ++_frame;
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 12, 12, 16, 255);
    SDL_RenderClear(_renderer);
    for (const Item& item : _items) {
        switch (item.kind) {
        case Kind::Fill: DrawFill(item, false); break;
        case Kind::RoundFill: DrawFill(item, true); break;
        case Kind::Label: DrawLabel(item); break;
        case Kind::ClipPush:
        case Kind::ClipPop: {
            // A pop without width means that no outer clip was active, so clipping is switched
            // off.
            if (item.kind == Kind::ClipPop && item.w <= 0.0f) {
                SDL_RenderSetClipRect(_renderer, nullptr);
                break;
            }
            // In clip items cx and cy hold the top-left corner, unlike the other kinds, where they
            // are the centre.
            const SDL_Rect r{static_cast<int>(std::floor(item.cx)), static_cast<int>(std::floor(item.cy)),
                             static_cast<int>(std::ceil(item.w)), static_cast<int>(std::ceil(item.h))};
            SDL_RenderSetClipRect(_renderer, &r);
            break;
        }
        case Kind::Sprite: {
            // This call also sets _lastOpaque for the texture it returns, so no other sprite
            // lookup may come before the blend mode is chosen below.
            SDL_Texture* t = SpriteTexture(*item.text, item.reqW, item.reqH);
            if (t == nullptr) {
                DrawFill(item, true);
                break;
            }
            // Colour and alpha mods stay on a texture, and several items can share one, so they
            // are set again before each copy.
            SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
            SDL_SetTextureAlphaMod(t, Byte(item.color.a));
            // An opaque picture (the felt) is copied, not blended: the biggest picture is the cheapest.
            SDL_SetTextureBlendMode(t, _lastOpaque && Byte(item.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_FRect dst{item.cx - item.w * 0.5f, item.cy - item.h * 0.5f, item.w, item.h};
            if (item.angle == 0.0f && !item.flipX) SDL_RenderCopyF(_renderer, t, nullptr, &dst);
            else
                SDL_RenderCopyExF(_renderer, t, nullptr, &dst, item.angle, nullptr,
                                  item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
            break;
        }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    // From here on, Collect returns false until the signature changes or Invalidate is called.
    _drawnSignature = _signature;
    if (_frame % 120 == 0) Sweep();
}

// Made on first use and kept; if creation fails, null is returned and the next rounded fill tries
// again.
SDL_Texture* SceneRenderer::CornerTexture() {
    if (_corner != nullptr) return _corner;
    // A quarter disc, antialiased, for the corners of rounded fills.
    constexpr int R = 48;
    art::Pixmap disc(R, R);
    // The circle is centred on the bitmap's bottom-right corner, so the bitmap shows the top-left
    // quarter. It is white so the colour mod can tint it, and the half pixel off the radius leaves
    // room for the soft edge.
    art::Raster::Fill(disc, {0, 0, R, R}, art::Raster::Circle({R, R}, R - 0.5f), art::Rgba{1, 1, 1, 1});
    _corner = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, R, R);
    if (_corner != nullptr) {
        SDL_UpdateTexture(_corner, nullptr, disc.Data(), disc.Pitch());
        SDL_SetTextureBlendMode(_corner, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_corner, SDL_ScaleModeLinear);
    }
    return _corner;
}

void SceneRenderer::DrawFill(const Item& item, bool round) {
    const float x = item.cx - item.w * 0.5f, y = item.cy - item.h * 0.5f;
    SDL_SetRenderDrawColor(_renderer, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b), Byte(item.color.a));
    // The radius is 24 canvas units but at most half of either side, so a thin track gets fully
    // round ends: at scale 1, a 300 x 40 fill has a radius of 20.
    const float r = round ? std::min({12.0f * _scale * 2.0f, item.w * 0.5f, item.h * 0.5f}) : 0.0f;
    SDL_Texture* corner = r >= 1.0f ? CornerTexture() : nullptr;
    // Tiny radii, and a corner texture that could not be made, end in a plain rectangle.
    if (corner == nullptr) {
        const SDL_FRect all{x, y, item.w, item.h};
        SDL_RenderFillRectF(_renderer, &all);
        return;
    }
    // Three bars and four corners that meet without overlapping; an overlap would show as a darker
    // or denser patch in a translucent fill.
    const SDL_FRect mid{x, y + r, item.w, item.h - 2 * r};
    const SDL_FRect top{x + r, y, item.w - 2 * r, r};
    const SDL_FRect bottom{x + r, y + item.h - r, item.w - 2 * r, r};
    SDL_RenderFillRectF(_renderer, &mid);
    SDL_RenderFillRectF(_renderer, &top);
    SDL_RenderFillRectF(_renderer, &bottom);
    SDL_SetTextureColorMod(corner, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(corner, Byte(item.color.a));
    const SDL_FRect tl{x, y, r, r}, tr{x + item.w - r, y, r, r}, bl{x, y + item.h - r, r, r},
        br{x + item.w - r, y + item.h - r, r, r};
    // The one top-left quarter serves all four corners by flipping.
    SDL_RenderCopyExF(_renderer, corner, nullptr, &tl, 0, nullptr, SDL_FLIP_NONE);
    SDL_RenderCopyExF(_renderer, corner, nullptr, &tr, 0, nullptr, SDL_FLIP_HORIZONTAL);
    SDL_RenderCopyExF(_renderer, corner, nullptr, &bl, 0, nullptr, SDL_FLIP_VERTICAL);
    SDL_RenderCopyExF(_renderer, corner, nullptr, &br, 0, nullptr,
                      static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
}

// Measures the lines at the wanted size, shrinks the font once if they do not fit, then places
// each line by the alignment. Without a font nothing is drawn.
void SceneRenderer::DrawLabel(const Item& item) {
    const std::string& all = item.text != nullptr ? *item.text : item.ownText;
    const std::vector<std::string> lines = Text::SplitLines(all);
    const auto face = item.bold ? art::GlyphSource::Face::SansBold : art::GlyphSource::Face::Sans;
    int px = std::max(4, static_cast<int>(std::lround(item.fontPx)));
    TTF_Font* font = _fonts.Get(face, px);
    if (font == nullptr) return;
    // Too wide or too tall for its rectangle: a smaller size, rather than text over its neighbours.
    int widest = 0;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    float fit = 1.0f;
    // The tighter of the two limits wins. Height may overrun by a fifth before it counts: two
    // lines of 24 in a height of 30 compare 48 with 36, so fit is 0.75 and 20 px becomes 15.
    if (widest > item.w && widest > 0) fit = std::min(fit, item.w / static_cast<float>(widest));
    const float tall = static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(lines.size());
    if (tall > item.h * 1.2f && tall > 0) fit = std::min(fit, item.h * 1.2f / tall);
    if (fit < 0.999f) {
        // Rounded down so the text does not come out larger than the fit allows; 4 px is the floor
        // even if it still overflows.
        px = std::max(4, static_cast<int>(std::floor(px * fit)));
        font = _fonts.Get(face, px);
        if (font == nullptr) return;
    }
    // Read again because the font may have just been replaced by a smaller one.
    const float skip = static_cast<float>(TTF_FontLineSkip(font));
    const float total = skip * static_cast<float>(lines.size());
    // The alignment is a 3 x 3 grid counted row by row from the top left: 4 is the centre, 5 is
    // middle right.
    const int col = item.align % 3, row = item.align / 3;
    const float left = item.cx - item.w * 0.5f, top = item.cy - item.h * 0.5f;
    float y = row == 0 ? top : row == 1 ? item.cy - total * 0.5f : top + item.h - total;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            int w = 0, h = 0;
            SDL_Texture* t = RunTexture(line, px, item.bold, w, h);
            if (t != nullptr) {
                const float x = col == 0 ? left : col == 1 ? item.cx - w * 0.5f : left + item.w - w;
                SDL_SetTextureColorMod(t, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
                SDL_SetTextureAlphaMod(t, Byte(item.color.a));
                // Whole-pixel positions keep an upright line copied pixel for pixel, without blur
                // from filtering.
                const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
                if (item.angle == 0.0f && !item.flipX) {
                    SDL_RenderCopyF(_renderer, t, nullptr, &dst);
                } else {
                    // SDL takes the pivot relative to the line's own rectangle. Using the label's
                    // centre turns all lines together as one block, not each about its own middle.
                    const SDL_FPoint pivot{item.cx - dst.x, item.cy - dst.y};
                    SDL_RenderCopyExF(_renderer, t, nullptr, &dst, item.angle, &pivot,
                                      item.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
                }
            }
        }
        // Empty lines have no texture but still take up their height.
        y += skip;
    }
}

// Returns a texture owned by the cache, or null if the art could not be made. Sizes above 2048 are
// painted at 2048 and stretched when drawn.
SDL_Texture* SceneRenderer::SpriteTexture(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, 2048);
    h = std::clamp(h, 1, 2048);
    auto keyOf = [&](int kw, int kh) {
        std::string key = name;
        key += '@';
        key += std::to_string(kw);
        key += 'x';
        key += std::to_string(kh);
        return key;
    };
    // A picture at rest is painted at exactly its size, so it is copied pixel for pixel; one whose size
    // keeps changing (a scale animation) uses sizes in quarter-octave steps, scaled, so it is not
    // painted again in every frame.
    std::string key = keyOf(w, h);
    auto it = _sprites.find(key);
    if (it == _sprites.end()) {
        Recent& recent = _recent[name];
        // True when this name missed the cache at another size within the last 20 frames. Going
        // from 100 to 103 and then 107 uses the 108 step both times. Once the size holds still,
        // the next miss finds the same size recorded, and the exact one is painted.
        const bool moving = recent.w != 0 && _frame - recent.frame < 20 && (recent.w != w || recent.h != h);
        // Stores the exact size asked for, before any rounding to a step; storing the step would
        // make a resting picture look as if it were still changing.
        recent = {w, h, _frame};
        if (moving) {
            key = keyOf(Bucket(static_cast<float>(w)), Bucket(static_cast<float>(h)));
            w = Bucket(static_cast<float>(w));
            h = Bucket(static_cast<float>(h));
            it = _sprites.find(key);
        }
    }
    if (it == _sprites.end()) {
        Cached made;
        if (std::optional<art::Pixmap> pixels = _art.Generate(name, w, h)) {
            // Checks the alpha byte of each pixel and stops at the first one that is not 255.
            made.opaque = true;
            for (size_t i = 3; i < static_cast<size_t>(w) * h * 4 && made.opaque; i += 4)
                made.opaque = pixels->Data()[i] == 255;
            _generated = true;
            made.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (made.texture != nullptr) {
                SDL_UpdateTexture(made.texture, nullptr, pixels->Data(), pixels->Pitch());
                SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(made.texture, SDL_ScaleModeLinear);
            }
        }
        // Stored even without a texture, so a failed picture is not generated again in each frame
        // while it stays in use.
        made.w = w;
        made.h = h;
        it = _sprites.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = _frame;
    _lastOpaque = it->second.opaque;
    return it->second.texture;
}

// Returns one line of text as a texture, with its size in w and h. A failure is cached as null
// with size 0.
SDL_Texture* SceneRenderer::RunTexture(const std::string& text, int px, bool bold, int& w, int& h) {
    std::string key = std::to_string(px);
    // The letter also ends the number, so size 12 with text "3" cannot share a key with size 123.
    key += bold ? 'b' : 'r';
    key += text;
    auto it = _runs.find(key);
    if (it == _runs.end()) {
        Cached made;
        TTF_Font* font = _fonts.Get(bold ? art::GlyphSource::Face::SansBold : art::GlyphSource::Face::Sans, px);
        if (font != nullptr) {
            // White glyphs: the label's colour is applied when drawing, so one texture serves every colour.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
                made.texture = SDL_CreateTextureFromSurface(_renderer, s);
                made.w = s->w;
                made.h = s->h;
                SDL_FreeSurface(s);
                if (made.texture != nullptr) SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = _runs.emplace(std::move(key), made).first;
    }
    it->second.lastUsed = _frame;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

// Frees textures by age in Draw calls. As it runs on every 120th frame, a text run goes 241 to 360
// frames after its last use; sprites, which are costlier to paint, stay for more than 1800.
void SceneRenderer::Sweep() {
    // Counters and clocks make new runs all the time; runs not drawn for a while go.
    auto sweep = [&](std::unordered_map<std::string, Cached>& cache, uint64_t age) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (_frame - it->second.lastUsed > age) {
                if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
                // Erasing yields the next entry, so the loop must not advance the iterator again
                // in this branch.
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(_runs, 240);
    sweep(_sprites, 1800);
    // Painting art takes big scratch buffers; once it is done their memory goes back to the system.
    if (_generated) malloc_trim(0);
    _generated = false;
}

} // namespace engine::sdl

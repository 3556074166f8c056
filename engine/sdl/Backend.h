#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/sdl/InputRouter.h"
#include "engine/ui/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine::sdl {

class SceneRenderer;

// The window of the game: a portrait window (or an offscreen surface) showing the runtime's scenes,
// feeding them mouse, touch and keys, and drawing a frame only when the picture changes. An idle
// screen waits in the event queue and costs nothing.
class Backend final : public FrameDrawer {
public:
    enum class RendererKind { Software, Accelerated };
    struct Options {
        int Width = 540;
        int Height = 960;
        RendererKind Renderer = RendererKind::Software;
        // No window: draw into a surface of Width x Height (screenshots, tests). Needs no display.
        bool Offscreen = false;
        std::string Title = "Hold'em Hustle";
    };
    struct FrameStats {
        double MedianMs = 0;
        double P99Ms = 0;
        double MaxMs = 0;
        int Frames = 0;
    };

    Backend();
    ~Backend() override;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // False (the reason logged) when neither the window nor the renderer could be made.
    bool Open(const Options& options);
    bool IsOpen() const { return _renderer != nullptr; }
    // Whether a display could show a window at all (for a clear message instead of a failure).
    static bool DisplayAvailable();

    // Runs frames until the window closes or the application quits; sets itself as the frame drawer.
    void RunLoop(Runtime& runtime);
    // One frame: handles the queued events, then ticks the runtime by `dt`. Returns whether it drew.
    bool Step(Runtime& runtime, float dt);
    // Handles one event (tests push synthesized ones through SDL's queue and call Step).
    void HandleEvent(Runtime& runtime, const SDL_Event& event);

    // Ticks `frames` frames of `dt` (at least one), forcing the last one to be drawn, then writes it.
    bool RenderOffscreenPng(Runtime& runtime, const std::string& path, int frames, float dt = 1.0f / 60.0f);
    // Writes what was drawn last as a PNG.
    bool SavePng(const std::string& path);
    // The drawn picture's pixel at (x, y), RGBA, from the last frame drawn.
    uint32_t PixelAt(int x, int y);

    // CPU time per frame over `frames` frames that are all drawn (the busy case).
    FrameStats MeasureBusyFrames(Runtime& runtime, int frames, float dt = 1.0f / 60.0f);

    // The window pixel of a canvas point, and back.
    Vec2 CanvasToWindow(Vec2 canvasPoint) const;
    Vec2 WindowToCanvas(Vec2 windowPoint) const;
    int OutputWidth() const { return _outW; }
    int OutputHeight() const { return _outH; }
    uint64_t FramesDrawn() const { return _framesDrawn; }
    // Milliseconds from `since` (SDL ticks) to the first frame shown, once one was.
    double FirstFrameTicks() const { return _firstFrameTicks; }
    const InputRouter& Input() const { return _input; }

    void DrawFrame(Runtime& runtime) override;

    // Called before every frame the loop runs (scripted steps of a windowed run).
    std::function<void()> BeforeFrame;

private:
    void UpdateOutputSize();
    bool Busy(Runtime& runtime) const;
    int IdleTimeoutMs(Runtime& runtime) const;
    void ToggleFullscreen();

    Options _options;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr; // offscreen target
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SceneRenderer> _scene;
    InputRouter _input;
    int _outW = 0, _outH = 0;
    int _winW = 0, _winH = 0;
    bool _quit = false;
    bool _forceDraw = false;
    uint64_t _framesDrawn = 0;
    uint64_t _framesSinceChange = 1000;
    double _firstFrameTicks = 0;
    uint64_t _lastChangeTicks = 0;
    bool _ownsSdl = false;
};

} // namespace engine::sdl

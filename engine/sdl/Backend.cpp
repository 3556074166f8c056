/*
 * Owns the SDL window or offscreen surface and joins it to the runtime: SDL events become input
 * calls, and ticks call back into DrawFrame, which presents only a changed or forced picture. Open
 * must succeed before frames are run. RunLoop, Step, RenderOffscreenPng and MeasureBusyFrames
 * register the backend as frame drawer and then tick the runtime. Drawing resets the counters that
 * Busy and IdleTimeoutMs read, and so affects how long RunLoop waits for the next event.
 */
#include "engine/sdl/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::sdl {

namespace {

// About 16.67 ms, the pace RunLoop holds while something moves.
constexpr double kFrameMs = 1000.0 / 60.0;
// Frames drawn after the picture last changed before the loop counts the screen as idle: an
// animation may hold still for a moment between two moves.
constexpr uint64_t kSettleFrames = 30;

// Gives the name the input router receives for a key, or an empty string for a key to ignore.
// Ranges map by offset: SDLK_c is two past SDLK_a, so it becomes "C"; SDLK_KP_7 is six past
// SDLK_KP_1, so it becomes "7".
std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    switch (key) {
    // SDL numbers keypad 0 after keypad 9, so the range above cannot cover it.
    case SDLK_KP_0: return "0";
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "back";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Return";
    case SDLK_SPACE: return "Space";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_F11: return "F11";
    default: return {};
    }
}

// CPU time of the whole process, all threads included; time spent asleep or waiting does not
// count.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

} // namespace

// Defined here because the header only forward-declares SceneRenderer, which the unique_ptr member
// needs complete.
Backend::Backend() = default;

// The scene was built on the renderer, and the renderer draws into the surface or window, so each
// goes before what it uses. The null checks let this follow an Open that failed halfway.
Backend::~Backend() {
    _scene.reset();
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
    if (_window != nullptr) SDL_DestroyWindow(_window);
    if (_ownsSdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Only looks at the environment and tries no connection, so Open can still fail after a true. An
// explicitly named SDL driver is enough by itself, and a variable set to nothing counts as unset.
bool Backend::DisplayAvailable() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') return true;
    const char* x = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// On failure, whatever was already made stays in the members for the destructor to free. Offscreen
// means software, whichever renderer was asked for.
bool Backend::Open(const Options& options) {
    _options = options;
    const bool software = options.Renderer == RendererKind::Software || options.Offscreen;
    // The software path draws straight into the window's framebuffer: no GL driver is loaded.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    // SDL reads this hint when a texture is created, so it has to be set before any are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Touches also arrive as mouse events, so HandleEvent needs no finger cases.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (options.Offscreen) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("SDL did not start: ") + SDL_GetError());
            return false;
        }
        _ownsSdl = true;
        _surface = SDL_CreateRGBSurfaceWithFormat(0, options.Width, options.Height, 32, SDL_PIXELFORMAT_ARGB8888);
        // A failed surface leaves the renderer null, which the check shared by both branches
        // reports.
        if (_surface != nullptr) _renderer = SDL_CreateSoftwareRenderer(_surface);
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("No display for the window: ") + SDL_GetError());
            return false;
        }
        _ownsSdl = true;
        _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Width,
                                   options.Height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (_window == nullptr) {
            Log::Error(std::string("The window did not open: ") + SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(_window, 270, 480);
        _renderer = SDL_CreateRenderer(_window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (_renderer == nullptr && !software) {
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        }
        // Turns on SDL_TEXTINPUT events, which carry the characters typed into a number field.
        SDL_StartTextInput();
    }
    if (_renderer == nullptr) {
        Log::Error(std::string("No renderer: ") + SDL_GetError());
        return false;
    }
    _scene = std::make_unique<SceneRenderer>(_renderer);
    UpdateOutputSize();
    return true;
}

// Refreshes both sizes together, since the coordinate conversions use their ratio. A 540x960
// window on a display with doubled pixels has a 1080x1920 output; offscreen the two are equal.
void Backend::UpdateOutputSize() {
    SDL_GetRendererOutputSize(_renderer, &_outW, &_outH);
    if (_window != nullptr) SDL_GetWindowSize(_window, &_winW, &_winH);
    else {
        _winW = _outW;
        _winH = _outH;
    }
    if (_scene) _scene->Invalidate();
}

// CanvasScaler answers in output pixels, which are then scaled to window points: with an output
// 1080 wide and a window 540 wide, pixel 300 becomes point 150. An empty output uses a factor of 1
// to avoid dividing by zero.
Vec2 Backend::CanvasToWindow(Vec2 p) const {
    const Vec2 px = CanvasScaler(_outW, _outH).CanvasToWindow(p);
    const float kx = _outW > 0 ? static_cast<float>(_winW) / _outW : 1.0f;
    const float ky = _outH > 0 ? static_cast<float>(_winH) / _outH : 1.0f;
    return {px.x * kx, px.y * ky};
}

Vec2 Backend::WindowToCanvas(Vec2 p) const {
    // Mouse positions come in window points; on a HiDPI screen the output has more pixels.
    const float kx = _winW > 0 ? static_cast<float>(_outW) / _winW : 1.0f;
    const float ky = _winH > 0 ? static_cast<float>(_outH) / _winH : 1.0f;
    return CanvasScaler(_outW, _outH).WindowToCanvas({p.x * kx, p.y * ky});
}

// Does nothing offscreen. Desktop fullscreen keeps the display's own mode, and the sizes are read
// again at once rather than when the resize event comes.
void Backend::ToggleFullscreen() {
    if (_window == nullptr) return;
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateOutputSize();
}

void Backend::HandleEvent(Runtime& runtime, const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT:
        // An exposed or newly shown window may have lost its contents, so it is redrawn even if
        // the scene has not changed.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            UpdateOutputSize();
            _forceDraw = true;
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            runtime.SetAppPaused(true);
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
            runtime.SetAppPaused(false);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
            _input.Down(runtime, WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
            _input.Up(runtime, WindowToCanvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
        break;
    case SDL_MOUSEMOTION:
        // Motion matters only during a press; hovering is not passed on.
        if (_input.Holding())
            _input.Move(runtime, WindowToCanvas({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
        break;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        // The precise value keeps the fractions of a smooth wheel or touchpad; when it is zero,
        // the whole steps are used.
        _input.Wheel(runtime, WindowToCanvas({static_cast<float>(x), static_cast<float>(y)}),
                     e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y));
        break;
    }
    case SDL_KEYDOWN: {
        // Holding a key triggers it once, except Backspace, which goes on deleting.
        if (e.key.repeat != 0 && e.key.keysym.sym != SDLK_BACKSPACE) break;
        const std::string name = KeyName(e.key.keysym.sym);
        if (name == "F11") ToggleFullscreen();
        else if (!name.empty()) _input.Key(runtime, name);
        break;
    }
    // A digit key arrives twice, as a key name and as text; the router drops the name while a
    // number field has focus.
    case SDL_TEXTINPUT: _input.Typed(runtime, e.text.text); break;
    default: break;
    }
}

// Collect runs even when a draw is forced, because Draw takes no arguments and relies on what was
// gathered. A forced draw also resets the idle counters, so the loop stays busy for the settle
// period after it.
void Backend::DrawFrame(Runtime& runtime) {
    if (!_scene) return;
    const bool changed = _scene->Collect(runtime, _outW, _outH, _input.Pressed(runtime), _input.Focused());
    if (changed || _forceDraw) {
        _forceDraw = false;
        _scene->Draw();
        SDL_RenderPresent(_renderer);
        if (_framesDrawn == 0) _firstFrameTicks = static_cast<double>(SDL_GetTicks64());
        ++_framesDrawn;
        _framesSinceChange = 0;
        _lastChangeTicks = SDL_GetTicks64();
    } else if (_framesSinceChange < 1000000) {
        // The count stops at a million, far beyond kSettleFrames, the only threshold it is
        // compared with.
        ++_framesSinceChange;
    }
}

// Queued events go first so this tick already sees them. Whether it drew is read from the frame
// counter, which DrawFrame raises during the tick.
bool Backend::Step(Runtime& runtime, float dt) {
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) HandleEvent(runtime, e);
    const uint64_t before = _framesDrawn;
    runtime.SetFrameDrawer(this);
    runtime.Tick(dt);
    return _framesDrawn != before;
}

// Decides whether RunLoop keeps the frame pace or may sleep. A held press counts even while the
// picture stands still.
bool Backend::Busy(Runtime& runtime) const {
    return _framesSinceChange < kSettleFrames || runtime.GetTweenRunner().Count() > 0 || _input.Holding() ||
           runtime.Scenes().IsLoadPending();
}

int Backend::IdleTimeoutMs(Runtime& runtime) const {
    // Nothing moves. Timed steps, and for a few seconds after the picture or the sound last changed
    // the sounds that start late or fade, still need the clock to move on now and then; with none of
    // them the loop sleeps until input arrives (waking once a second).
    if (runtime.Timers().Count() > 0) return 50;
    const uint64_t now = SDL_GetTicks64();
    // A draw 1.2 s ago still gives 50 ms; after 1.5 s, with no timers or recent sound, the wait
    // becomes a full second.
    if (now - _lastChangeTicks < 1500) return 50;
    if (auto* audio = runtime.FindService<AudioSystem>()) {
        if (auto* device = dynamic_cast<SdlAudioDevice*>(&audio->Device());
            device != nullptr && device->HasDevice() && now - device->LastActivityTicks() < 3000)
            return 50;
    }
    return 1000;
}

// The first pass skips the wait, so a picture appears without any input. Later passes wait for an
// event or a timeout, then tick by the real time elapsed.
void Backend::RunLoop(Runtime& runtime) {
    runtime.SetFrameDrawer(this);
    auto* app = runtime.FindService<Application>();
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    _forceDraw = true;
    bool first = true;
    while (!_quit && !(app != nullptr && app->QuitRequested())) {
        bool gotEvent = false;
        if (!first) {
            const double sinceMs = static_cast<double>(SDL_GetPerformanceCounter() - last) * 1000.0 / freq;
            // Waits only for the rest of the frame: 5 ms after the last tick began, 11.67 ms
            // remain, cut to 11. Zero means the frame is due, so events are polled without
            // waiting.
            int timeout = Busy(runtime) ? static_cast<int>(std::max(0.0, kFrameMs - sinceMs))
                                        : IdleTimeoutMs(runtime);
            SDL_Event e;
            if (timeout <= 0 ? SDL_PollEvent(&e) != 0 : SDL_WaitEventTimeout(&e, timeout) != 0) {
                gotEvent = true;
                HandleEvent(runtime, e);
                while (SDL_PollEvent(&e) != 0) HandleEvent(runtime, e);
            }
            if (_quit) break;
            // Measured again because waiting took time. The 1 ms allowance below absorbs the cut
            // fraction: 5 ms plus an 11 ms wait is 16 ms, past the 15.67 ms threshold.
            const double nowMs = static_cast<double>(SDL_GetPerformanceCounter() - last) * 1000.0 / freq;
            // While animating, frames keep their pace; input is taken at once.
            if (Busy(runtime) && !gotEvent && nowMs < kFrameMs - 1.0) continue;
        }
        first = false;
        const uint64_t now = SDL_GetPerformanceCounter();
        // Caps a long stall: ten seconds without a tick advance the game by one second.
        const float dt = static_cast<float>(std::clamp(static_cast<double>(now - last) / freq, 0.0, 1.0));
        last = now;
        if (BeforeFrame) BeforeFrame();
        runtime.Tick(dt);
        if (auto* audio = runtime.FindService<AudioSystem>()) audio->Update();
    }
    // The runtime may outlive this object, so it must not keep the pointer.
    runtime.SetFrameDrawer(nullptr);
}

// Forcing the last frame leaves the final state in the render target even when nothing changed
// during that tick. Zero or negative `frames` still runs one.
bool Backend::RenderOffscreenPng(Runtime& runtime, const std::string& path, int frames, float dt) {
    runtime.SetFrameDrawer(this);
    for (int i = 0; i < std::max(frames, 1); ++i) {
        if (i == std::max(frames, 1) - 1) _forceDraw = true;
        if (BeforeFrame) BeforeFrame();
        Step(runtime, dt);
    }
    runtime.SetFrameDrawer(nullptr);
    return SavePng(path);
}

bool Backend::SavePng(const std::string& path) {
    if (_renderer == nullptr) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, _outW, _outH, 32, SDL_PIXELFORMAT_RGBA32);
    if (shot == nullptr) return false;
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The window is opaque; blending leaves the target's alpha a shade below full under translucent art,
        // which a picture viewer would show as see-through.
        auto* rows = static_cast<uint8_t*>(shot->pixels);
        for (int y = 0; y < _outH; ++y)
            for (int x = 0; x < _outW; ++x) rows[y * shot->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    // SDL_image reports through SDL's own error text, so this message covers both a failed read
    // and a failed write.
    if (!ok) Log::Error("The screenshot was not written to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

// Packs red into the top byte: bytes 11 22 33 FF give 0x112233FF. Outside the picture or on a
// failed read the result is 0, the same as a fully transparent black pixel.
uint32_t Backend::PixelAt(int x, int y) {
    uint32_t pixel = 0;
    if (_renderer == nullptr || x < 0 || y < 0 || x >= _outW || y >= _outH) return 0;
    const SDL_Rect r{x, y, 1, 1};
    uint8_t rgba[4] = {0, 0, 0, 0};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) == 0)
        pixel = (uint32_t{rgba[0]} << 24) | (uint32_t{rgba[1]} << 16) | (uint32_t{rgba[2]} << 8) | rgba[3];
    return pixel;
}

// Each sample covers event handling, the tick and a forced draw. Zero or negative `frames` gives
// no samples and leaves the times at 0.
Backend::FrameStats Backend::MeasureBusyFrames(Runtime& runtime, int frames, float dt) {
    runtime.SetFrameDrawer(this);
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(std::max(frames, 0)));
    for (int i = 0; i < frames; ++i) {
        const double before = CpuSeconds();
        _forceDraw = true;
        Step(runtime, dt);
        ms.push_back((CpuSeconds() - before) * 1000.0);
    }
    runtime.SetFrameDrawer(nullptr);
    FrameStats stats;
    stats.Frames = frames;
    if (ms.empty()) return stats;
    std::sort(ms.begin(), ms.end());
    // With an even count this is the upper of the two middle samples: index 2 of 4.
    stats.MedianMs = ms[ms.size() / 2];
    // Nearest rank, less one for the index: 50 samples give ceil(49.5) - 1 = 49, the slowest one.
    stats.P99Ms = ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(ms.size() * 0.99)) - 1)];
    stats.MaxMs = ms.back();
    return stats;
}

} // namespace engine::sdl

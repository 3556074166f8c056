#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimerQueue.h"

namespace engine {

class Input;
class Runtime;
class TweenRunner;

// Frame step 5: whoever draws the frame (the window backend). None headless.
class FrameDrawer {
public:
    virtual ~FrameDrawer() = default;
    virtual void DrawFrame(Runtime& runtime) = 0;
};

// Owns the clock, random, log sinks, services, shared assets, scenes, timed
// steps and tweens, and runs the frame loop. One runtime is current at a time:
// it becomes current when constructed and restores the previous one (and the
// previous random source) when destroyed, so nothing of it outlives a test.
class Runtime {
public:
    // Null means the system clock / a generator seeded from the system. With a
    // ManualClock the runtime advances it by each frame's dt.
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr, std::unique_ptr<Random> random = nullptr);
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    Clock& GetClock() { return *_clock; }
    Random& GetRandom() { return *_random; }
    SceneManager& Scenes() { return *_scenes; }
    AssetRegistry& Assets() { return _assets; }
    TimerQueue& Timers() { return _timers; }
    TweenRunner& GetTweenRunner() { return *_tweens; }
    // The player's keys and pointer (engine/ui/Input.h).
    Input& GetInput() { return *_input; }

    // Runs fn at the start of the next frame, before the scene load and the starts of that frame, in the
    // order posted. A function posted while the posted ones run waits for the frame after. For code that
    // is no component (platform stand-ins answering "later"); components use After().
    void Post(std::function<void()> fn);
    int PostedCount() const { return static_cast<int>(_posted.size()); }

    // Services by the interface their users look them up by: the audio
    // system, the prefs store, platform stand-ins. The interface is always
    // named, so a store is found as a PrefsStore whatever its concrete type:
    //   runtime.SetService<PrefsStore>(std::make_unique<MemoryPrefsStore>());
    // (a class that is its own interface names itself). Setting one replaces
    // the previous of that interface; a null service removes it. Services are
    // freed after the scenes, in reverse order of installation.
    template <class Interface, class Concrete>
        requires std::derived_from<Concrete, Interface>
    void SetService(std::unique_ptr<Concrete> service) {
        const std::type_index key(typeid(Interface));
        RemoveService(key);
        if (!service) return;
        // Kept as the interface pointer (what FindService hands out), freed as
        // the concrete type, so no virtual destructor is needed.
        Interface* raw = service.release();
        _services.push_back({key, ServiceHolder(raw, [](void* p) {
                                 delete static_cast<Concrete*>(static_cast<Interface*>(p));
                             })});
    }
    template <class Interface>
    void SetService(std::nullptr_t) {
        RemoveService(std::type_index(typeid(Interface)));
    }
    template <class T>
    T* FindService() const {
        const std::type_index key(typeid(T));
        for (const auto& [k, holder] : _services)
            if (k == key) return static_cast<T*>(holder.get());
        return nullptr;
    }
    // A missing service is a wiring fault of the app: logged, then abort.
    template <class T>
    T& Service() const {
        if (T* found = FindService<T>()) return *found;
        MissingService(typeid(T).name());
    }

    // Registers the sink with the log for the runtime's lifetime.
    LogSink& AddLogSink(std::unique_ptr<LogSink> sink);

    // One frame: (0) objects destroyed since the last frame go, key presses
    // become the frame's key-downs, posted functions run, (1) pending scene load, (2) OnStart of components not yet
    // started, (3) OnUpdate, (4) timed steps, tweens, OnLateTick, then objects
    // destroyed during the frame go, (5) draw.
    void Tick(float dt);
    void RunFrames(int n, float dt = 1.0f / 60.0f);
    // Runs frames until `done` holds (checked before each frame); false if it
    // still does not after maxFrames.
    bool RunUntil(std::function<bool()> done, int maxFrames, float dt = 1.0f / 60.0f);

    void SetAppPaused(bool paused);
    bool AppPaused() const { return _appPaused; }
    void SetFrameDrawer(FrameDrawer* drawer) { _drawer = drawer; }
    void SetAdvanceClockWithFrames(bool advance) { _advanceClock = advance; }

    uint64_t FrameCount() const { return _frame; }
    double FrameTime() const { return _frameTime; }
    float DeltaTime() const { return _deltaTime; }
    bool InFrame() const { return _inTick; }

    // While a build scope is open, new components stay inert; when the
    // outermost scope closes they get OnCreate, then OnEnable, in build order.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& runtime);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& _runtime;
    };

    // Marks a call into components from outside the frame loop (signals, event
    // channels, input dispatch). Freeing no longer depends on it: destroyed
    // objects always go at a fixed point (see GameObject::Destroy), so nothing
    // such a call reaches is freed under it.
    class DispatchScope {
    public:
        explicit DispatchScope(Runtime& runtime) : _runtime(runtime) { ++_runtime._dispatchDepth; }
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        Runtime& _runtime;
    };

private:
    friend class Component;
    friend class GameObject;
    friend class SceneManager;
    friend class Scene;

    using ServiceHolder = std::unique_ptr<void, void (*)(void*)>;
    void RemoveService(std::type_index key);
    [[noreturn]] static void MissingService(const char* typeName);

    // Lifecycle plumbing used by Component, GameObject and SceneManager.
    void Register(Component& c, bool updates, bool lateTicks);
    void Unregister(Component& c);
    void Create(Component& c);
    void Refresh(Component& c);
    void CancelOwned(Component& c);
    void OnActiveChanged(GameObject& object);
    void RequestDestroy(GameObject& object);
    void DestroyNow(GameObject& object);
    // Disable pass, then destroy pass, in the given order.
    void DisableAndDestroy(const std::vector<Component*>& comps);
    void FlushDestroyed();
    void EndBuild();
    void CompactRegistry();
    // One frame pass: the components that may still need it, in creation order,
    // null where one left. Slots are compacted at the end of the frame.
    struct PassList {
        std::vector<Component*> Items;
        size_t Component::*Slot;
        bool HasHoles = false;
    };
    static void JoinPass(PassList& pass, Component& c);
    static void DropFromPass(PassList& pass, size_t& slot);
    static void CompactPass(PassList& pass);

    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Random> _random;
    ManualClock* _manualClock = nullptr;
    bool _advanceClock = false;
    std::vector<std::unique_ptr<LogSink>> _sinks;
    std::vector<std::pair<std::type_index, ServiceHolder>> _services;
    AssetRegistry _assets;
    TimerQueue _timers;
    std::unique_ptr<TweenRunner> _tweens;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<Input> _input;
    std::vector<std::function<void()>> _posted;

    std::vector<Component*> _registry; // creation order; null where destroyed
    bool _registryHasHoles = false;
    PassList _startPass{{}, &Component::_startSlot};
    PassList _updatePass{{}, &Component::_updateSlot};
    PassList _latePass{{}, &Component::_lateSlot};
    std::vector<Component*> _inertBuilt;
    int _buildDepth = 0;
    int _dispatchDepth = 0;
    std::vector<std::pair<GameObject*, std::weak_ptr<const int>>> _destroyQueue;
    bool _flushing = false;

    FrameDrawer* _drawer = nullptr;
    bool _inTick = false;
    bool _appPaused = false;
    uint64_t _frame = 0;
    double _frameTime = 0;
    float _deltaTime = 0;

    Runtime* _previous = nullptr;
    Random* _previousRandom = nullptr;
};

} // namespace engine

/*
 * Drives the frame loop and wakes, sleeps and frees components. They enter through Register and
 * leave through Unregister; Create and Refresh decide when their hooks run, and Tick walks the
 * pass lists that Register and Refresh fill. Lists are walked by index and leavers are set to null
 * instead of erased, so hooks may add or remove components in mid-walk; the holes are closed at
 * the end of the frame. Destruction has two steps: RequestDestroy marks and queues, then
 * FlushDestroyed runs the remaining hooks and frees.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/anim/Tween.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;

void CollectComponents(GameObject& object, std::vector<Component*>& out) {
    for (const auto& c : object.Components()) out.push_back(c.get());
    for (const auto& child : object.Children()) CollectComponents(*child, out);
}
} // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock, std::unique_ptr<Random> random)
    : _clock(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      _random(random ? std::move(random)
                     : std::make_unique<SeededRandom>((uint64_t(std::random_device{}()) << 32) ^ std::random_device{}())),
      _tweens(std::make_unique<TweenRunner>()) {
    _manualClock = dynamic_cast<ManualClock*>(_clock.get());
    _advanceClock = _manualClock != nullptr;
    _scenes = std::make_unique<SceneManager>(*this);
    _input = std::make_unique<Input>(*this);
    if (g_current) Log::Warning("A second runtime was created while another is current");
    // Saved for the destructor to put back, so nested runtimes have to be destroyed newest first.
    _previous = g_current;
    g_current = this;
    _previousRandom = SetCurrentRandom(_random.get());
}

Runtime::~Runtime() {
    // Scenes go first, while services and assets still exist for their hooks.
    _scenes->UnloadAll();
    _destroyQueue.clear();
    _posted.clear();
    _input->Clear();
    _timers.Clear();
    _tweens->Clear();
    _scenes.reset();
    while (!_services.empty()) _services.pop_back();
    _assets.Clear();
    SetCurrentRandom(_previousRandom);
    g_current = _previous;
    // Sinks go last so that messages logged during teardown still reach them, and each leaves the
    // log before it is freed.
    while (!_sinks.empty()) {
        Log::RemoveSink(_sinks.back().get());
        _sinks.pop_back();
    }
}

Runtime* Runtime::Current() { return g_current; }

void Runtime::RemoveService(std::type_index key) {
    for (auto it = _services.begin(); it != _services.end(); ++it)
        if (it->first == key) {
            _services.erase(it);
            return;
        }
}

void Runtime::MissingService(const char* typeName) {
    Log::Error(std::string("Service not installed: ") + typeName);
    std::abort();
}

LogSink& Runtime::AddLogSink(std::unique_ptr<LogSink> sink) {
    LogSink& ref = *sink;
    Log::AddSink(&ref);
    _sinks.push_back(std::move(sink));
    return ref;
}

// --- frame loop ---

void Runtime::Tick(float dt) {
    if (_inTick) {
        Log::Error("Runtime::Tick called from inside a frame; ignored");
        return;
    }
    // NaN fails the comparison, so the negated test catches it along with negative values;
    // isfinite rejects infinity. Such a frame still runs, with dt 0.
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    _inTick = true;
    ++_frame;
    _deltaTime = dt;
    _frameTime += dt;
    if (_manualClock && _advanceClock) _manualClock->Advance(std::chrono::duration<double>(dt));

    // (0) objects destroyed between frames go first, so nothing of this frame
    // sees them.
    FlushDestroyed();
    _input->BeginFrame(_frame);
    if (!_posted.empty()) {
        std::vector<std::function<void()>> posted;
        // Swapped out first, so a Post from one of these functions cannot reallocate the vector
        // being walked.
        posted.swap(_posted);
        for (auto& fn : posted) fn();
    }
    // (1)
    _scenes->ProcessPendingLoad();
    // (2) components enabled by a Start start in this frame too. A component
    // leaves this pass once started; a disabled one rejoins when enabled.
    for (size_t i = 0; i < _startPass.Items.size(); ++i) {
        Component* c = _startPass.Items[i];
        if (c && c->_live && !c->_started && !c->_destroying) {
            // Set before the hook: a component that disables and re-enables itself in OnStart
            // would otherwise rejoin the pass and start twice.
            c->_started = true;
            DropFromPass(_startPass, c->_startSlot);
            c->OnStart();
        }
    }
    // (3) components added during the updates wait for the next frame.
    for (size_t i = 0, n = _updatePass.Items.size(); i < n; ++i) {
        Component* c = _updatePass.Items[i];
        if (c && c->_live && c->_started && !c->_destroying) c->OnUpdate(dt);
    }
    // (4)
    _timers.Advance(dt, _frame);
    _tweens->Advance(dt, _frame);
    for (size_t i = 0, n = _latePass.Items.size(); i < n; ++i) {
        Component* c = _latePass.Items[i];
        if (c && c->_live && c->_started && !c->_destroying) c->OnLateTick(dt);
    }
    FlushDestroyed();
    // Indexes shift here, when none of the frame's loops is running.
    CompactRegistry();
    _inTick = false;
    // (5)
    if (_drawer) _drawer->DrawFrame(*this);
}

void Runtime::Post(std::function<void()> fn) {
    if (fn) _posted.push_back(std::move(fn));
}

void Runtime::RunFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) Tick(dt);
}

bool Runtime::RunUntil(std::function<bool()> done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Tick(dt);
    }
    return done();
}

void Runtime::SetAppPaused(bool paused) {
    if (_appPaused == paused) return;
    _appPaused = paused;
    DispatchScope scope(*this);
    for (size_t i = 0, n = _registry.size(); i < n; ++i) {
        Component* c = _registry[i];
        // The test is _created, not _live, so disabled components are told too; those added by a
        // hook lie beyond n and are not.
        if (c && c->_created && !c->_destroying) c->OnAppPause(paused);
    }
}

// --- lifecycle ---

Runtime::DispatchScope::~DispatchScope() { --_runtime._dispatchDepth; }

Runtime::BuildScope::BuildScope(Runtime& runtime) : _runtime(runtime) {
    ++_runtime._buildDepth;
    ++_runtime._dispatchDepth;
}

Runtime::BuildScope::~BuildScope() {
    _runtime.EndBuild();
    --_runtime._dispatchDepth;
}

void Runtime::EndBuild() {
    // Only the outermost scope wakes components; with two nested scopes the inner close takes the
    // depth from 2 to 1 and returns.
    if (--_buildDepth > 0) return;
    // Two passes, so every OnEnable sees every component of the build created.
    std::vector<Component*> built = std::move(_inertBuilt);
    _inertBuilt.clear();
    // All flags drop before the first hook, because Create and Refresh pass over inert components
    // and a hook may activate others of this build.
    for (Component* c : built) c->_inert = false;
    for (Component* c : built)
        if (c->_object->ActiveInHierarchy()) Create(*c);
    for (Component* c : built) Refresh(*c);
}

void Runtime::Register(Component& c, bool updates, bool lateTicks) {
    c._registryIndex = _registry.size();
    _registry.push_back(&c);
    // Joined whether or not the component is enabled; Tick checks _live and _started on each
    // visit.
    if (updates) JoinPass(_updatePass, c);
    if (lateTicks) JoinPass(_latePass, c);
    if (c._object->OwnerScene().IsUnloading() || c._object->_destroying) {
        c._inert = true; // going away with its scene or object; never woken
        c._destroying = true;
        return;
    }
    if (_buildDepth > 0) {
        c._inert = true;
        _inertBuilt.push_back(&c);
        return;
    }
    DispatchScope scope(*this);
    if (c._object->ActiveInHierarchy()) Create(c);
    Refresh(c);
}

void Runtime::Unregister(Component& c) {
    if (c._registryIndex < _registry.size() && _registry[c._registryIndex] == &c) {
        _registry[c._registryIndex] = nullptr;
        _registryHasHoles = true;
    }
    DropFromPass(_startPass, c._startSlot);
    DropFromPass(_updatePass, c._updateSlot);
    DropFromPass(_latePass, c._lateSlot);
    if (c._inert) std::erase(_inertBuilt, &c);
    CancelOwned(c);
}

void Runtime::Create(Component& c) {
    if (c._created || c._destroying || c._inert) return;
    // Set before the hook, so a nested activation from OnCreate cannot create it twice.
    c._created = true;
    c.OnCreate();
}

// Compares what the component should be with what it is and runs a hook only on a difference, so a
// repeated call does nothing. An enabled component under an inactive parent counts as not live;
// once the parent is activated, OnActiveChanged calls here and OnEnable runs.
void Runtime::Refresh(Component& c) {
    const bool live = c._created && !c._inert && !c._destroying && c._enabled && c._object->ActiveInHierarchy();
    if (live && !c._live) {
        c._live = true;
        // A component disabled before its first start has left the pass and joins again here; the
        // slot test prevents a second entry.
        if (!c._started && c._startSlot == Component::kNoSlot) JoinPass(_startPass, c);
        c.OnEnable();
    } else if (!live && c._live) {
        c._live = false;
        DropFromPass(_startPass, c._startSlot);
        c.OnDisable();
        CancelOwned(c); // after the hook, so steps it started go too
    }
}

void Runtime::CancelOwned(Component& c) {
    _timers.CancelOwner(&c);
    _tweens->KillOwner(&c);
}

void Runtime::OnActiveChanged(GameObject& object) {
    std::vector<Component*> comps;
    CollectComponents(object, comps);
    DispatchScope scope(*this);
    if (object.ActiveInHierarchy())
        for (Component* c : comps)
            if (c->_object->ActiveInHierarchy()) Create(*c);
    for (Component* c : comps) Refresh(*c);
}

void Runtime::RequestDestroy(GameObject& object) {
    // Either queued already, going with a queued ancestor, or being freed with its scene.
    if (object._destroying || object.OwnerScene().IsUnloading()) return;
    struct Mark {
        static void Run(GameObject& o) {
            o._destroying = true;
            for (auto& child : o._children) Run(*child);
        }
    };
    Mark::Run(object);
    std::vector<Component*> comps;
    CollectComponents(object, comps);
    for (Component* c : comps) {
        // From here on the frame passes skip the component, and its timers and tweens are
        // cancelled; DisableAndDestroy runs the remaining hooks at the flush.
        c->_destroying = true;
        CancelOwned(*c);
    }
    // Always deferred (see GameObject::Destroy): the caller, and whoever
    // called it, may still be running on the object.
    _destroyQueue.emplace_back(&object, object._life);
}

void Runtime::DestroyNow(GameObject& object) {
    DispatchScope scope(*this);
    std::vector<Component*> comps;
    CollectComponents(object, comps);
    DisableAndDestroy(comps);
    // Free it inside the scope: anything destroyed by the hooks above is freed
    // when the scope closes, after this object is gone.
    if (GameObject* parent = object._parent) {
        std::erase_if(parent->_children, [&](const auto& child) { return child.get() == &object; });
    } else {
        // The returned owner is discarded, which frees the object here.
        object.OwnerScene().TakeRoot(object);
    }
}

void Runtime::DisableAndDestroy(const std::vector<Component*>& comps) {
    for (Component* c : comps) {
        c->_destroying = true;
        CancelOwned(*c);
    }
    // With _destroying set, Refresh can only turn components off, so the whole batch gets
    // OnDisable before its first OnDestroy.
    for (Component* c : comps) Refresh(*c);
    for (Component* c : comps) {
        if (c->_destroyed) continue;
        c->_destroyed = true;
        if (c->_created) c->OnDestroy();
    }
    for (Component* c : comps) c->_life.reset();
}

void Runtime::FlushDestroyed() {
    if (_flushing) return;
    _flushing = true;
    // Hooks may queue more while this runs; those go in the same flush.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        // A copy, because a hook may queue more and reallocate the vector.
        const auto [object, life] = _destroyQueue[i];
        // The token has expired if the object was freed meanwhile, for example destroyed by a
        // posted function and then unloaded by this frame's scene load.
        if (!life.expired()) DestroyNow(*object);
    }
    _destroyQueue.clear();
    _flushing = false;
}

void Runtime::CompactRegistry() {
    CompactPass(_startPass);
    CompactPass(_updatePass);
    CompactPass(_latePass);
    if (!_registryHasHoles) return;
    std::erase(_registry, nullptr);
    for (size_t i = 0; i < _registry.size(); ++i) _registry[i]->_registryIndex = i;
    _registryHasHoles = false;
}

void Runtime::JoinPass(PassList& pass, Component& c) {
    // Slot names the index field that belongs to this list, so the same code serves all three
    // passes.
    c.*pass.Slot = pass.Items.size();
    pass.Items.push_back(&c);
}

void Runtime::DropFromPass(PassList& pass, size_t& slot) {
    if (slot == Component::kNoSlot) return;
    pass.Items[slot] = nullptr;
    slot = Component::kNoSlot;
    pass.HasHoles = true;
}

void Runtime::CompactPass(PassList& pass) {
    if (!pass.HasHoles) return;
    std::erase(pass.Items, nullptr);
    // Slots are rewritten to match: in [A, null, C], C moves from 2 to 1. A stale slot would make
    // DropFromPass clear another component.
    for (size_t i = 0; i < pass.Items.size(); ++i) pass.Items[i]->*pass.Slot = i;
    pass.HasHoles = false;
}

} // namespace engine

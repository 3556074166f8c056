/*
 * Runs value tweens: Tweens wraps a getter and a setter into callbacks, and the runner it finds
 * through the owner calls them once per frame with eased progress. The runner holds the only
 * lasting strong reference to a tween's state, while handles hold weak ones and do nothing once it
 * is gone. Killing only marks a tween as finished; the marked ones are removed at the end of a
 * step, which lets callbacks start and kill tweens freely.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include <tweeny/tweeny.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace detail {
struct TweenState {
    const Component* Owner = nullptr;
    // Kept apart from Life because the empty token of a tween without an owner also reads as
    // expired.
    bool HasOwner = false;
    std::weak_ptr<const void> Life;
    double Duration = 0;
    double Elapsed = 0;
    Ease Curve = Ease::OutQuad;
    // Advance skips a tween while the frame number still equals this one.
    uint64_t AddedFrame = 0;
    bool Begun = false;
    bool Finished = false; // completed or killed
    std::function<void()> Begin;
    std::function<void(float)> Apply;
    std::function<void()> Finish;
    std::function<void()> Completed;
};
} // namespace detail

float EaseValue(Ease ease, float t) {
    using E = tweeny::easing;
    // Only the input is clamped: the back and elastic curves may still return values below 0 or
    // above 1, and setters have to cope with them.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
    case Ease::Linear: return E::linearEasing::run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InBack: return E::backInEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOutEasing::run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOutEasing::run(t, 0.0f, 1.0f);
    case Ease::OutElastic: return E::elasticOutEasing::run(t, 0.0f, 1.0f);
    }
    return t;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    // Once the runner has dropped the tween, the callback is discarded without being called.
    if (auto s = _state.lock()) s->Completed = std::move(fn);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto s = _state.lock()) s->Curve = ease;
    return *this;
}

void TweenHandle::Kill() {
    // The callbacks and what they capture stay in memory until the runner next removes finished
    // tweens.
    if (auto s = _state.lock()) s->Finished = true;
}

bool TweenHandle::IsActive() const {
    auto s = _state.lock();
    return s && !s->Finished;
}

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() = default;

TweenHandle TweenRunner::Start(Component* owner, std::function<void()> begin, std::function<void(float)> apply,
                               std::function<void()> finish, float seconds, uint64_t frame) {
    auto s = std::make_shared<detail::TweenState>();
    s->Owner = owner;
    s->HasOwner = owner != nullptr;
    if (owner) s->Life = owner->LifeToken();
    s->Duration = seconds > 0 ? seconds : 0; // negative or NaN: done at the first step
    s->AddedFrame = frame;
    s->Begin = std::move(begin);
    s->Apply = std::move(apply);
    s->Finish = std::move(finish);
    _tweens.push_back(s);
    return TweenHandle(s);
}

// Each tween goes through Begin once, Apply on the steps before its end, then Finish and the
// completion. A tween that ends on its first step gets no Apply at all.
void TweenRunner::Advance(double dt, uint64_t frame) {
    // Tweens started meanwhile (say, from a completion) are appended and wait
    // for the next frame; hold each by a copy since a callback may kill it.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        std::shared_ptr<detail::TweenState> s = _tweens[i];
        if (s->Finished || s->AddedFrame == frame) continue;
        // The owner is gone, so neither Finish nor the completion runs: the setter may reach into
        // the dead object.
        if (s->HasOwner && s->Life.expired()) {
            s->Finished = true;
            continue;
        }
        if (!s->Begun) {
            s->Begun = true;
            // Reads the start value now, so changes made since Start are taken into account.
            s->Begin();
        }
        s->Elapsed += dt;
        // The tolerance absorbs rounding in the summed steps: sixty steps of 1/60 may add up to
        // slightly less than 1 and would otherwise need one more frame.
        const bool done = s->Duration <= 0 || s->Elapsed >= s->Duration - 1e-6;
        if (!done) {
            s->Apply(EaseValue(s->Curve, static_cast<float>(s->Elapsed / s->Duration)));
            continue;
        }
        // Marked before the callbacks, so the handle already reads as inactive inside them.
        s->Finished = true;
        // Sets the exact end value instead of relying on the curve to give 1.
        s->Finish();
        // Moved out, so that the callback's captures are freed as soon as it has run.
        if (auto completed = std::move(s->Completed)) completed();
    }
    // Removal waits until here because erasing inside the loop would shift the indexes.
    std::erase_if(_tweens, [](const auto& s) { return s->Finished; });
}

void TweenRunner::KillOwner(const Component* owner) {
    // Only marks, so a callback may cause this call while Advance is walking the list.
    for (auto& s : _tweens)
        if (s->HasOwner && s->Owner == owner) s->Finished = true;
}

int TweenRunner::Count() const {
    // Leaves out killed tweens that are still in the list.
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [](const auto& s) { return !s->Finished; }));
}

void TweenRunner::Clear() {
    // Marked as well as dropped, because Advance may hold one by copy when a callback clears the
    // list, and its handle must then read as inactive.
    for (auto& s : _tweens) s->Finished = true;
    _tweens.clear();
}

namespace {
// Picks the runtime whose runner gets the tween: the owner's own, or the current one without an
// owner. Null means the tween is refused.
Runtime* RuntimeFor(Component* owner) {
    if (owner) {
        if (owner->IsDestroyed() || !owner->Object().ActiveInHierarchy()) {
            Log::Warning("Tween ignored: its owner on '" + owner->Object().Name() + "' is inactive or destroyed");
            return nullptr;
        }
        return &owner->GetRuntime();
    }
    Runtime* rt = Runtime::Current();
    if (!rt) Log::Warning("Tween ignored: no runtime");
    return rt;
}
} // namespace

TweenHandle Tweens::Int(Component* owner, std::function<int32_t()> get, std::function<void(int32_t)> set, int32_t to,
                        float seconds) {
    Runtime* rt = RuntimeFor(owner);
    // The empty handle accepts the same calls as a live one and ignores them, so callers can chain
    // without a check.
    if (!rt || !get || !set) return {};
    // Shared because Begin writes the start value and Apply reads it in a separate lambda.
    auto from = std::make_shared<int32_t>(0);
    // The sum is done in double, since `to` minus the start can overflow an int32_t and a float is
    // exact only up to 2^24. From 10 to 20, progress 0.25 gives 12.5, which rounds to 13.
    return rt->GetTweenRunner().Start(
        owner, [from, get] { *from = get(); },
        [from, set, to](float e) {
            // Overshooting curves may leave the int range; stay inside it.
            const double v = std::clamp(*from + (static_cast<double>(to) - *from) * e, double(INT32_MIN),
                                        double(INT32_MAX));
            set(static_cast<int32_t>(std::lround(v)));
        },
        [set, to] { set(to); }, seconds, rt->FrameCount());
}

TweenHandle Tweens::Float(Component* owner, std::function<float()> get, std::function<void(float)> set, float to,
                          float seconds) {
    Runtime* rt = RuntimeFor(owner);
    if (!rt || !get || !set) return {};
    auto from = std::make_shared<float>(0.0f);
    return rt->GetTweenRunner().Start(
        owner, [from, get] { *from = get(); }, [from, set, to](float e) { set(*from + (to - *from) * e); },
        [set, to] { set(to); }, seconds, rt->FrameCount());
}

} // namespace engine

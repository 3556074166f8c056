#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

// Easing curves; the shapes are Tweeny's.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    OutBounce,
    OutElastic,
};

// Eased progress for t in [0, 1] (clamped).
float EaseValue(Ease ease, float t);

namespace detail {
struct TweenState;
}

// Refers to a running tween; harmless once the tween has finished or died.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : _state(std::move(state)) {}
    // Runs once when the tween reaches its end value (not when killed).
    TweenHandle& OnComplete(std::function<void()> fn);
    TweenHandle& SetEase(Ease ease);
    // Stops where it is; the completion callback does not run.
    void Kill();
    bool IsActive() const;

private:
    std::weak_ptr<detail::TweenState> _state;
};

// The runtime's tweens, advanced in frame step 4 after the timed steps. A tween
// reads its start value when it first advances, in the frame after it was
// started, and dies when its owner is disabled or destroyed.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenHandle Start(Component* owner, std::function<void()> begin, std::function<void(float eased)> apply,
                      std::function<void()> finish, float seconds, uint64_t frame);
    void Advance(double dt, uint64_t frame);
    void KillOwner(const Component* owner);
    int Count() const;
    void Clear();

private:
    std::vector<std::shared_ptr<detail::TweenState>> _tweens;
};

// Value tweens through a getter and a setter, default easing out-quad. With a
// null owner the tween lives until it completes or is killed, on the current
// runtime. Refused (inactive handle, warning) on an inactive or destroyed owner.
struct Tweens {
    static TweenHandle Int(Component* owner, std::function<int32_t()> get, std::function<void(int32_t)> set,
                           int32_t to, float seconds);
    static TweenHandle Float(Component* owner, std::function<float()> get, std::function<void(float)> set,
                             float to, float seconds);
};

} // namespace engine

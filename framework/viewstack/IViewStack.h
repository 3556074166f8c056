#pragma once

namespace holdem {

// Anything that can stand on the view stack. Its run-time class (typeid of the object) names it on the
// stack's registry: at most one registered view per class.
class IViewStack {
public:
    virtual ~IViewStack() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace holdem

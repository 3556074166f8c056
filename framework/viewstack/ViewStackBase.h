#pragma once
#include <typeindex>
#include <typeinfo>

#include "engine/core/Component.h"
#include "framework/viewstack/IViewStack.h"

namespace engine {
class CanvasGroup;
}

namespace holdem {

class ViewStackEvent;

// The base of every full-screen view that stands on the view stack. Hidden from its creation until something
// pushes or shows it; registered with the stack from creation to destruction.
class ViewStackBase : public engine::Component, public IViewStack {
public:
    ViewStackEvent* ViewStackSync = nullptr;
    engine::CanvasGroup* CanvasGrp = nullptr;

    void Hide() override;
    void Show() override;

    void LaunchNextView(const IViewStack& view);
    void LaunchNextView(std::type_index viewClass);
    template <class TView>
    void LaunchNextView() {
        LaunchNextView(std::type_index(typeid(TView)));
    }

    bool IsShown() const;

protected:
    // Subclasses that override these call the base version first.
    void OnCreate() override;
    void OnDestroy() override;

private:
    ViewStackEvent* _registeredWith = nullptr;
};

} // namespace holdem

#pragma once
#include <cstdint>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "flow/BaseEvent.h"
#include "framework/viewstack/IViewStack.h"

namespace holdem {

class ViewStackListener;

// The scene's shared view stack. Views never open each other by reference: they ask the stack to push a
// view by its class, and the stack hides the view on top, pushes the new one and shows it. The stack refers
// to the views but does not own them; a view that is destroyed leaves both the registry and the stack, so
// the stack, which outlives scenes, never holds a dead view.
class ViewStackEvent : public BaseEvent<ViewStackListener> {
public:
    ViewStackEvent();

    void RegisterView(IViewStack& view);
    // Removes the registration only when it is this view's: a newer view of the same class keeps its own.
    void RegisterRemoveView(IViewStack& view);
    // Takes every entry of `view` off the stack (without showing or hiding anything).
    void RemoveFromStack(const IViewStack& view);

    int32_t Count() const { return static_cast<int32_t>(_viewStack.size()); }
    IViewStack* Top() const { return _viewStack.empty() ? nullptr : _viewStack.back(); }
    // The view registered for a class, or null.
    IViewStack* Registered(std::type_index viewClass) const;
    bool IsOnStack(const IViewStack& view) const;

    void RaisePushViewEvent(std::type_index viewClass);
    void RaisePushViewEvent(IViewStack& view);
    template <class TView>
    void RaisePushViewEvent() {
        RaisePushViewEvent(std::type_index(typeid(TView)));
    }

    void RaisePopViewEvent(std::type_index viewClass, bool showPreviousView = true);
    void RaisePopViewEvent(IViewStack* view = nullptr, bool showPreviousView = true);
    template <class TView>
    void RaisePopViewEvent(bool showPreviousView = true) {
        RaisePopViewEvent(std::type_index(typeid(TView)), showPreviousView);
    }

    // A class's name without its namespace, as the log lines print it ("PlayerStatsView").
    static std::string ShortClassName(std::type_index viewClass);
    static std::type_index ClassOf(const IViewStack& view) { return std::type_index(typeid(view)); }

private:
    std::vector<IViewStack*> _viewStack;
    std::unordered_map<std::type_index, IViewStack*> _registeredViews;
};

} // namespace holdem

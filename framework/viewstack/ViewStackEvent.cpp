/*
 * Keeps two structures in step with each other's use: a registry that finds a view by its run-time
 * class, and the stack of views pushed so far. Calls by class look the view up, log an error if
 * there is none, and pass on to the calls that take a view. Those change the stack first, then the
 * views' visibility, and then tell the listeners.
 */
#include "framework/viewstack/ViewStackEvent.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Log.h"
#include "framework/viewstack/ViewStackListener.h"

namespace holdem {

namespace {
// Only room reserved up front; both containers grow past it when needed.
constexpr size_t kInitialCapacity = 10;
}

ViewStackEvent::ViewStackEvent() {
    _viewStack.reserve(kInitialCapacity);
    _registeredViews.reserve(kInitialCapacity);
}

std::string ViewStackEvent::ShortClassName(std::type_index viewClass) {
    int status = 0;
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(viewClass.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(viewClass.name());
    // Template arguments may hold "::" too; only the part before them names the namespace.
    const size_t templateAt = name.find('<');
    // "holdem::Box<holdem::Card>" becomes "Box<holdem::Card>". Without a "<" the position is npos
    // and the whole name is searched.
    const size_t colons = name.rfind("::", templateAt);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

void ViewStackEvent::RegisterView(IViewStack& view) {
    const std::type_index viewClass = ClassOf(view);
    const std::string name = ShortClassName(viewClass);
    engine::Log::Info("RegisterView type: " + name);
    // The first view registered for a class stays; a second one is logged and left out.
    if (_registeredViews.contains(viewClass)) {
        engine::Log::Error("Attempt to double register type: " + name);
        return;
    }
    _registeredViews.emplace(viewClass, &view);
}

void ViewStackEvent::RegisterRemoveView(IViewStack& view) {
    const std::type_index viewClass = ClassOf(view);
    const std::string name = ShortClassName(viewClass);
    engine::Log::Info("RegisterRemoveView type: " + name);
    auto it = _registeredViews.find(viewClass);
    if (it == _registeredViews.end()) {
        engine::Log::Error("Attempt to de-register unregistered type: " + name);
        return;
    }
    if (it->second == &view) _registeredViews.erase(it);
}

void ViewStackEvent::RemoveFromStack(const IViewStack& view) {
    std::erase(_viewStack, &view);
}

IViewStack* ViewStackEvent::Registered(std::type_index viewClass) const {
    auto it = _registeredViews.find(viewClass);
    return it == _registeredViews.end() ? nullptr : it->second;
}

bool ViewStackEvent::IsOnStack(const IViewStack& view) const {
    return std::find(_viewStack.begin(), _viewStack.end(), &view) != _viewStack.end();
}

void ViewStackEvent::RaisePushViewEvent(std::type_index viewClass) {
    IViewStack* view = Registered(viewClass);
    if (!view) {
        engine::Log::Error("View not registered: " + ShortClassName(viewClass));
        return;
    }
    RaisePushViewEvent(*view);
}

void ViewStackEvent::RaisePushViewEvent(IViewStack& view) {
    // The old top is hidden but keeps its place, ready for a later pop. Hiding comes before
    // showing, so a view pushed while already on top ends up visible, with a second entry on the
    // stack.
    if (IViewStack* top = Top()) top->Hide();
    _viewStack.push_back(&view);
    view.Show();
    Notify([&view](ViewStackListener& listener) { listener.OnShowViewEvent(&view); });
}

void ViewStackEvent::RaisePopViewEvent(std::type_index viewClass, bool showPreviousView) {
    IViewStack* view = Registered(viewClass);
    if (!view) {
        engine::Log::Error("View not registered: " + ShortClassName(viewClass));
        return;
    }
    RaisePopViewEvent(view, showPreviousView);
}

void ViewStackEvent::RaisePopViewEvent(IViewStack* view, bool showPreviousView) {
    if (_viewStack.empty()) {
        engine::Log::Error("Attempting to pop view with empty view stack");
        return;
    }
    // The top entry goes in every case; the passed view serves only for the warning, and null
    // skips that check.
    IViewStack* popped = _viewStack.back();
    _viewStack.pop_back();
    if (view && view != popped) engine::Log::Warning("Popped View not same as passed view");
    popped->Hide();
    Notify([popped](ViewStackListener& listener) { listener.OnHideViewEvent(popped); });
    // The stack is looked at again after the listeners have run, so the view shown is the one on
    // top by then. With A below B, popping B hides B, reports B, then shows A.
    if (!_viewStack.empty() && showPreviousView) _viewStack.back()->Show();
}

} // namespace holdem

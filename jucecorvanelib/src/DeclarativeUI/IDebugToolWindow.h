#pragma once

// What the UI builder uses of the debug tool window: the window itself, the debug controller it
// holds (attached to every named component while the window is open) and its close callback.

#include <functional>

namespace juce
{
class Component;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BaseView;
class ISmartComponentListener;

class IDebugToolWindow
{
public:
    virtual ~IDebugToolWindow() = default;
    virtual juce::Component& GetWindow() = 0;
    virtual ISmartComponentListener* GetController() = 0;
    // The controller works on the view that owns the builder.
    virtual void SetOwnerView(BaseView* view) = 0;
    // Called when the user closes the window.
    virtual void SetCloseCallback(std::function<void()> callback) = 0;
    // The platform's own title bar.
    virtual void UseNativeTitleBar() = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

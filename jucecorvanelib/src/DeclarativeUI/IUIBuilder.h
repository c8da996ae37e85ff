#pragma once

#include <string>
#include <vector>

namespace juce
{
class Component;
}

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class BaseView;
class IProductInformation;
class ISmartComponentListener;
class SmartComponent;

// What the base view and the root view use of the UI builder that builds into them: the error
// text of the last load, the link back to the base view, the resolution update, the preset
// manager, the built widgets and the debug window with its controller.
class IUIBuilder
{
public:
    virtual ~IUIBuilder() = default;

    // The text collected while loading the layout; empty when loading succeeded.
    virtual std::string GetErrorText() const = 0;
    virtual void SetBaseView(BaseView* view) = 0;
    // Re-chooses the layout resolution for the display that shows the root view.
    virtual void UpdateResolution() = 0;
    // The preset manager's product-information lookup; null when none.
    virtual IProductInformation* GetPresetManager() = 0;
    // Every widget of the builder's table of built widgets.
    virtual std::vector<SmartComponent*> GetBuiltWidgets() = 0;
    // The debug window (null when none) and the controller it attaches to every built widget
    // (null when none).
    virtual juce::Component* GetDebugWindow() = 0;
    virtual ISmartComponentListener* GetDebugController() = 0;
    virtual void ClearDebugController() = 0;
    // Forgets and destroys the debug window.
    virtual void DestroyDebugWindow() = 0;
    // Creates the debug window when none exists, shows it and attaches the controller.
    virtual void OpenDebugWindow(bool flag) = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

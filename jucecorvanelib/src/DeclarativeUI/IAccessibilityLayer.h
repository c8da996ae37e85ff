#pragma once

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{

class IAccessibilityLayersManager;
class SmartComponent;

// A keyboard-navigation layer as a smart component's key handling sees it: the order in which Tab
// moves the focus among the layer's components, entering and leaving nested layers.
class IAccessibilityLayer
{
public:
    virtual ~IAccessibilityLayer() = default;

    // The next (forward) or previous focusable component after the layer's current position; a
    // candidate only, null when there is none.
    virtual SmartComponent* FindNextComponent(bool forward) = 0;
    // The first (forward) or last component of the layer, descending into nested layers.
    virtual SmartComponent* GetFirstOrLastComponent(bool forward) = 0;
    // Records a component of the layer as its current position, and in each enclosing layer the
    // sub-layer that leads to it (what the layer does when the component gains the focus).
    virtual void MakeCurrent(SmartComponent* component) = 0;
    // The manager that built the layer; null when none.
    virtual IAccessibilityLayersManager* GetManager() const = 0;
};

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

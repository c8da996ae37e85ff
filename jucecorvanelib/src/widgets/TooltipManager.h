#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include <juce_events/juce_events.h>

#include <map>
#include <string>

namespace juce
{
class Component;
}

namespace Corvane::JuceCorvaneLib
{

struct SParameterAttribute;

namespace DeclarativeUI
{
class IViewControlled;
class SmartComponent;
} // namespace DeclarativeUI

// The base of the tooltip managers: the widgets registered with a manager, each with the object
// the manager asks for the tooltip's content, and the tracking of the widget under the mouse,
// whose tooltip is refreshed on the display every 50 ms until the mouse leaves. The display (a
// message manager or a speech bubble) is not owned.
template <typename T> class TooltipManager : public juce::Timer, public DeclarativeUI::ISmartComponentListener
{
public:
    using Component = DeclarativeUI::SmartComponent;
    static constexpr int kRefreshMs = 50;

    explicit TooltipManager(const std::string& name = "Tooltip_Listener", juce::Component* display = nullptr);
    ~TooltipManager() override;

    // Registers a built widget, as its layout node's parsed attributes ask.
    static void AddComponent(Component* component, T* source, TooltipManager* manager,
                             const SParameterAttribute& attributes);

    // Registers a widget with the object that gives its tooltip and listens to it; a widget
    // registered before keeps its first source.
    void Track(Component* component, T* source);

    const std::map<Component*, T*>& GetComponents() const { return components; }
    Component* GetCurrent() const { return current; }
    juce::Component* GetDisplay() const { return display; }

    void timerCallback() override;
    void onSmartComponentClicked(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentDoubleClicked(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentDragged(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentMouseUp(Component*, const juce::MouseEvent&) override {}
    void onSmartComponentMouseEnter(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentMouseExit(Component* component, const juce::MouseEvent& e) override;
    // A destroyed widget takes its tooltip down and leaves the map.
    void onSmartComponentDeleted(Component* component) override;

    // Shows the item's tooltip for the widget; nothing in the base.
    virtual void ShowFor(T*, Component*) {}
    // Takes the current tooltip down.
    void HideCurrent();

    bool enabled = true;

protected:
    // Starts tracking the widget and refreshes at once.
    void Follow(Component* component);

    // Ordered by component address.
    std::map<Component*, T*> components;
    Component* current = nullptr;
    juce::Component* display = nullptr;
};

template <>
void TooltipManager<DeclarativeUI::IViewControlled>::AddComponent(Component* component,
                                                                  DeclarativeUI::IViewControlled* binding,
                                                                  TooltipManager* manager,
                                                                  const SParameterAttribute& attributes);

extern template class TooltipManager<DeclarativeUI::SmartComponent>;
extern template class TooltipManager<DeclarativeUI::IViewControlled>;

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"

#include <juce_events/juce_events.h>

#include <map>
#include <string>

namespace Corvane::JuceCorvaneLib
{

struct SParameterAttribute;

namespace DeclarativeUI
{
class IViewControlled;
class SmartComponent;
} // namespace DeclarativeUI

// The base of the tooltip managers: the widgets registered with a manager, each with the object
// the manager asks for the tooltip's content. The showing of tooltips (the timer) belongs to the
// manager classes derived from it.
template <typename T> class TooltipManager : public juce::Timer, public DeclarativeUI::ISmartComponentListener
{
public:
    using Component = DeclarativeUI::SmartComponent;

    explicit TooltipManager(const std::string& name) : ISmartComponentListener(name) {}

    // Registers a built widget, as its layout node's parsed attributes ask.
    static void AddComponent(Component* component, T* source, TooltipManager* manager,
                             const SParameterAttribute& attributes);

    // Registers a widget with the object that gives its tooltip and listens to it; a widget
    // registered before keeps its first source.
    void Track(Component* component, T* source);

    const std::map<Component*, T*>& GetComponents() const { return components; }

    // A destroyed widget leaves the map.
    void onSmartComponentDeleted(Component* component) override { components.erase(component); }

protected:
    // Ordered by component address.
    std::map<Component*, T*> components;
};

template <>
void TooltipManager<DeclarativeUI::IViewControlled>::AddComponent(Component* component,
                                                                  DeclarativeUI::IViewControlled* binding,
                                                                  TooltipManager* manager,
                                                                  const SParameterAttribute& attributes);

} // namespace Corvane::JuceCorvaneLib

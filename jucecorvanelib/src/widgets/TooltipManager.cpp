#include "jucecorvanelib/src/widgets/TooltipManager.h"

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/Combobox.h"
#include "jucecorvanelib/src/widgets/MessageManager.h"
#include "jucecorvanelib/src/widgets/Tooltip.h"
#include "logging/Log.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{
// A click on a combo box closes the tooltip instead of refreshing it: the list it opens would
// otherwise sit under the bubble.
bool IsComboBox(const DeclarativeUI::SmartComponent* component)
{
    return dynamic_cast<const Combobox*>(component) != nullptr;
}
} // namespace

template <>
void TooltipManager<DeclarativeUI::IViewControlled>::AddComponent(Component* component,
                                                                  DeclarativeUI::IViewControlled* binding,
                                                                  TooltipManager* manager,
                                                                  const SParameterAttribute& attributes)
{
    if (manager == nullptr || !attributes.tooltipEnabled)
        return;
    if (attributes.tooltipPopup != 2)
        binding->tooltipPopup = attributes.tooltipPopup == 1;
    binding->tooltipDescription = attributes.tooltipDescription;
    manager->Track(component, binding);
}

template <typename T>
TooltipManager<T>::TooltipManager(const std::string& name, juce::Component* display_)
    : ISmartComponentListener(name), display(display_)
{
}

template <typename T> TooltipManager<T>::~TooltipManager()
{
    stopTimer();
}

template <typename T> void TooltipManager<T>::Track(Component* component, T* item)
{
    if (!components.emplace(component, item).second)
        return;
    component->AddListener(this);
}

template <typename T> void TooltipManager<T>::timerCallback()
{
    if (current != nullptr)
    {
        const auto found = components.find(current);
        if (found != components.end())
            ShowFor(found->second, current);
        else
            WriteLog("gui", ELogLevel::Error, "Component ", current->GetTitle(),
                     " not found in map, should never happen");
    }
    startTimer(kRefreshMs);
}

template <typename T> void TooltipManager<T>::Follow(Component* component)
{
    current = component;
    timerCallback();
}

template <typename T>
void TooltipManager<T>::onSmartComponentClicked(Component* component, const juce::MouseEvent&)
{
    if (IsComboBox(component))
    {
        HideCurrent();
        if (display != nullptr)
        {
            display->setVisible(false);
            display->repaint();
        }
        current = nullptr;
        return;
    }
    Follow(component);
}

template <typename T>
void TooltipManager<T>::onSmartComponentDoubleClicked(Component* component, const juce::MouseEvent&)
{
    Follow(component);
}

template <typename T>
void TooltipManager<T>::onSmartComponentMouseEnter(Component* component, const juce::MouseEvent&)
{
    Follow(component);
}

template <typename T> void TooltipManager<T>::onSmartComponentMouseExit(Component*, const juce::MouseEvent&)
{
    HideCurrent();
}

template <typename T>
void TooltipManager<T>::onSmartComponentDragged(Component* component, const juce::MouseEvent&)
{
    if (isTimerRunning())
        return;
    current = component;
    startTimer(kRefreshMs);
}

template <typename T> void TooltipManager<T>::onSmartComponentDeleted(Component* component)
{
    if (component == current)
        HideCurrent();
    components.erase(component);
}

template <typename T> void TooltipManager<T>::HideCurrent()
{
    stopTimer();
    if (current == nullptr)
        return;
    if (auto* messages = dynamic_cast<MessageManager*>(display))
        messages->HideTooltip();
    else if (auto* bubble = dynamic_cast<Tooltip*>(display))
        bubble->RequestHide();
    current = nullptr;
}

template class TooltipManager<DeclarativeUI::SmartComponent>;
template class TooltipManager<DeclarativeUI::IViewControlled>;

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/widgets/ParamTooltipManager.h"

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/MessageManagerControlled.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::IViewControlled;

ParamTooltipManager::ParamTooltipManager(juce::Component* display_)
    : TooltipManager("Tooltip_Listener", display_)
{
}

ParamTooltipManager::~ParamTooltipManager() = default;

MessageManager* ParamTooltipManager::Messages() const
{
    return dynamic_cast<MessageManager*>(display);
}

MessageManagerControlled* ParamTooltipManager::Controlled() const
{
    return dynamic_cast<MessageManagerControlled*>(display);
}

IViewControlled* ParamTooltipManager::ItemOf(Component* component) const
{
    if (auto* own = dynamic_cast<IViewControlled*>(component))
        return own;
    const auto found = components.find(component);
    return found != components.end() ? found->second : nullptr;
}

void ParamTooltipManager::onSmartComponentMouseEnter(Component* component, const juce::MouseEvent&)
{
    MessageManager* messages = Messages();
    if (messages == nullptr)
        return;
    if (messages->popupActive)
    {
        const auto found = components.find(component);
        if (found != components.end())
        {
            messages->popupForCurrent = found->second->tooltipPopup;
            if (messages->popupForCurrent)
            {
                messages->PlacePopupFor(component);
                TooltipComponent& popup = messages->GetPopup();
                popup.stopTimer();
                popup.startTimer(component->tooltipDelayMs);
            }
        }
        else
            messages->popupForCurrent = false;
    }
    if (Controlled() != nullptr)
        HoverParameter(component);
    else
        Follow(component);
}

void ParamTooltipManager::onSmartComponentMouseExit(Component* component, const juce::MouseEvent& e)
{
    MessageManagerControlled* controlled = Controlled();
    if (controlled == nullptr)
    {
        TooltipManager::onSmartComponentMouseExit(component, e);
        return;
    }
    if (component != current)
        return;
    IViewControlled* item = ItemOf(component);
    if (item == nullptr || !item->tooltipEnabled)
        return;
    current = nullptr;
    ShowFor(nullptr, nullptr);
    controlled->SetHoveredParameter(nullptr);
}

void ParamTooltipManager::onSmartComponentDragged(Component* component, const juce::MouseEvent&)
{
    MessageManager* messages = Messages();
    if (messages == nullptr)
        return;
    messages->GetPopup().stopTimer();
    if (Controlled() != nullptr)
        HoverParameter(component);
    else if (!isTimerRunning())
    {
        current = component;
        startTimer(kRefreshMs);
    }
}

void ParamTooltipManager::onSmartComponentMouseMove(Component* component, const juce::MouseEvent&)
{
    if (Controlled() != nullptr && current != nullptr)
        HoverParameter(component);
}

void ParamTooltipManager::onSmartComponentDeleted(Component* component)
{
    // The bound display must not keep a dying widget as its hovered parameter.
    if (MessageManagerControlled* controlled = Controlled())
    {
        if (IViewControlled* item = ItemOf(component);
            item != nullptr && controlled->GetHoveredView() == item)
            controlled->SetHoveredParameter(nullptr);
    }
    TooltipManager::onSmartComponentDeleted(component);
}

void ParamTooltipManager::HoverParameter(Component* component)
{
    IViewControlled* item = ItemOf(component);
    if (item == nullptr || !item->tooltipEnabled)
        return;
    current = component;
    ShowFor(item, component);
    if (MessageManagerControlled* controlled = Controlled())
        controlled->SetHoveredParameter(item);
}

std::string ParamTooltipManager::DescriptionText(IViewControlled& item, int mode, bool controlledDisplay,
                                                 std::vector<TooltipRecord>& records)
{
    if (mode == 1)
        item.FillTooltipDescriptionInfo(records);
    else
        item.FillTooltipInfo(records);
    const DeclarativeUI::SmartComponent* owner = item.GetComponent();
    const bool namesOnly = owner != nullptr && owner->tooltipDisplayOnlyParamName;
    std::string text;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        const TooltipRecord& r = records[i];
        text += r.text.empty() || mode == 0 || namesOnly ? r.name : r.name + ": " + r.text;
    }
    if (mode == 2)
    {
        item.FillTooltipDescriptionInfo(records);
        std::string joined;
        for (std::size_t i = 0; i < records.size(); ++i)
            joined += (i > 0 ? ", " : "") + records[i].text;
        if (!joined.empty())
            text = controlledDisplay ? joined : text + " [" + joined + "]";
    }
    return text;
}

void ParamTooltipManager::ShowFor(IViewControlled* item, Component*)
{
    MessageManager* messages = Messages();
    if (!enabled || messages == nullptr)
        return;
    if (item == nullptr || !item->tooltipEnabled)
    {
        messages->HideTooltip();
        return;
    }
    if (!messages->popupActive)
        return;
    if (item->tooltipDescription)
        messages->ShowNotification(
            DescriptionText(*item, messages->showDescription, Controlled() != nullptr, descriptionRecords));
    if (item->tooltipPopup)
    {
        item->FillTooltipInfo(popupRecords);
        juce::Component* container =
            item->GetComponent() != nullptr ? item->GetComponent()->tooltipContainer : nullptr;
        messages->ShowTooltipRecords(popupRecords, container);
    }
}

} // namespace Corvane::JuceCorvaneLib

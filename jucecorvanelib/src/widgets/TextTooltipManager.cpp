#include "jucecorvanelib/src/widgets/TextTooltipManager.h"

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/MessageManager.h"
#include "jucecorvanelib/src/widgets/Tooltip.h"

namespace Corvane::JuceCorvaneLib
{

TextTooltipManager::TextTooltipManager(juce::Component* display_)
    : TooltipManager("Tooltip_Listener", display_)
{
    if (display == nullptr)
    {
        ownBubble = std::make_unique<Tooltip>();
        display = ownBubble.get();
    }
}

TextTooltipManager::~TextTooltipManager()
{
    stopTimer();
}

void TextTooltipManager::onSmartComponentMouseEnter(Component* component, const juce::MouseEvent&)
{
    auto* messages = dynamic_cast<MessageManager*>(display);
    if (messages != nullptr && messages->textPopupActive)
    {
        if (components.count(component) != 0)
        {
            messages->popupForCurrent = true;
            messages->PlacePopupFor(component);
            TooltipComponent& popup = messages->GetPopup();
            popup.stopTimer();
            popup.startTimer(component->tooltipDelayMs);
        }
        else
            messages->popupForCurrent = false;
    }
    Follow(component);
}

void TextTooltipManager::ShowFor(DeclarativeUI::SmartComponent* item, Component*)
{
    if (!enabled || item == nullptr)
        return;
    if (auto* messages = dynamic_cast<MessageManager*>(display))
    {
        messages->ShowNotification(item->tooltip);
        if (messages->textPopupActive)
        {
            TooltipRecord record;
            record.paramId = -1;
            record.text = item->tooltip;
            record.colour = messages->GetPopupTextColour();
            messages->ShowTooltipRecords({record}, item->tooltipContainer);
        }
    }
    else if (auto* bubble = dynamic_cast<Tooltip*>(display))
        bubble->ShowText(item->tooltip, current);
}

} // namespace Corvane::JuceCorvaneLib

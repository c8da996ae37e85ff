#include "jucecorvanelib/src/widgets/MessageManagerControlled.h"

#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/Midi/AutoScrollLabel.h"

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::IViewControlled;

namespace
{
bool EndsWithAt(const std::string& text)
{
    return !text.empty() && text.back() == '@';
}
} // namespace

MessageManagerControlled::MessageManagerControlled(const std::string& name,
                                                   DeclarativeUI::IParameterControllerGenerator* generator,
                                                   const std::vector<std::uint32_t>& paramIds)
    : MessageManager(name), IViewControlled(generator, paramIds, this)
{
}

MessageManagerControlled::~MessageManagerControlled()
{
    stopTimer(kRequestTimer);
}

void MessageManagerControlled::SetHoveredParameter(IViewControlled* view)
{
    if (view != nullptr)
    {
        const int id = view->GetParamAuxId(kDefaultParam);
        if (id == hoveredParamId)
            return;
        hoveredView = view;
        hoveredParamId = id;
        valueText = kWaiting;
        hoveredParamName = view->GetTooltipParamName(kDefaultParam);
        hoveredParamDescription = view->GetParamName(kDefaultParam);
        valueNumberText = view->GetParamValueString(kDefaultParam);
        startTimer(kRequestTimer, kRequestPeriodMs);
        return;
    }
    hoveredView = nullptr;
    hoveredParamId = -1;
    valueText.clear();
    valueNumberText.clear();
    hoveredParamDescription.clear();
    if (!popupActive && !textPopupActive)
        ShowNotification(std::string());
    AutoScrollLabel* label = GetDescriptionLabel();
    if ((label != nullptr && label->isVisible()) || popup.isVisible())
        HideTooltip();
    stopTimer(kRequestTimer);
}

void MessageManagerControlled::UpdateViewFromModel(std::uint32_t paramId)
{
    if (hoveredParamId == -1 || paramId != GetParamIdFromIdx(1))
        return;
    valueText = GetParamValueText(paramId);
    if (EndsWithAt(valueText))
        return;
    if (popupActive || textPopupActive)
    {
        TooltipRecord record;
        record.paramId = hoveredParamId;
        record.name = hoveredParamName;
        record.text = valueText;
        record.colour = 0x00FFFFFFu;
        record.valueString = valueNumberText;
        record.paramName = hoveredParamDescription;
        juce::Component* container = hoveredView != nullptr && hoveredView->GetComponent() != nullptr
                                         ? hoveredView->GetComponent()->tooltipContainer
                                         : nullptr;
        MessageManager::ShowTooltipRecords({record}, container);
        if (showDescription == 0 && topLevelParent != nullptr)
        {
            SetDescriptionText(hoveredParamName);
            EmitShowing(1);
        }
        return;
    }
    if (showDescription == 0)
        ShowOnDescriptionLabel(hoveredParamName + ": " + valueText);
}

void MessageManagerControlled::ShowNotification(const std::string& text)
{
    if (showDescription == 2 && !valueText.empty() && valueText != kWaiting)
    {
        std::string composed = hoveredParamName + ": " + valueText;
        if (!text.empty())
            composed += " [" + text + "]";
        if (topLevelParent != nullptr)
        {
            SetDescriptionText(composed);
            EmitShowing(1);
        }
        return;
    }
    if (showDescription == 0 && EndsWithAt(valueText))
    {
        valueText.back() = text.empty() ? ' ' : ',';
        valueText += " " + text;
        if (topLevelParent != nullptr && !isTimerRunning(kHoldTimer))
        {
            SetDescriptionText(valueText);
            EmitShowing(1);
        }
        return;
    }
    if (hoveredParamId != -1 && showDescription != 1 && !valueText.empty())
        return;
    MessageManager::ShowNotification(text);
}

void MessageManagerControlled::ShowTooltipRecords(const std::vector<TooltipRecord>& records,
                                                  juce::Component* container)
{
    if (EndsWithAt(valueText))
    {
        std::vector<TooltipRecord> all;
        TooltipRecord first;
        first.paramId = hoveredParamId;
        first.name = hoveredParamName;
        first.text = valueText.substr(0, valueText.size() - 1);
        first.colour = 0x00FFFFFFu;
        all.push_back(first);
        all.insert(all.end(), records.begin(), records.end());
        MessageManager::ShowTooltipRecords(all, container);
        return;
    }
    if (hoveredParamId == -1 || valueText.empty())
        MessageManager::ShowTooltipRecords(records, container);
}

void MessageManagerControlled::timerCallback(int timerId)
{
    if (timerId != kRequestTimer)
    {
        MessageManager::timerCallback(timerId);
        return;
    }
    valueNumberText =
        hoveredView != nullptr ? hoveredView->GetParamValueString(kDefaultParam) : std::string();
    SetParamValueById(GetParamIdFromIdx(0), false, static_cast<float>(hoveredParamId));
}

} // namespace Corvane::JuceCorvaneLib

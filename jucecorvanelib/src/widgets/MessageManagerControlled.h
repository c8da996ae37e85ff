#pragma once

#include "jucecorvanelib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvanelib/src/widgets/MessageManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The message manager bound to two parameters: through the first it tells the engine every 20 ms
// which parameter is hovered, through the second it receives that parameter's description, shown
// in place of the value ("waitingforengine" until it arrives; a trailing "@" marks a text still
// being assembled).
class MessageManagerControlled : public MessageManager, public DeclarativeUI::IViewControlled
{
public:
    static constexpr int kRequestPeriodMs = 20;
    static constexpr const char* kWaiting = "waitingforengine";

    MessageManagerControlled(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::uint32_t>& paramIds);
    ~MessageManagerControlled() override;

    void ShowTooltipRecords(const std::vector<TooltipRecord>& records, juce::Component* container) override;
    void ShowNotification(const std::string& text) override;
    void timerCallback(int timerId) override;
    void UpdateViewFromModel(std::uint32_t paramId) override;

    // The parameter-bound widget now under the mouse, or none.
    void SetHoveredParameter(DeclarativeUI::IViewControlled* view);

    DeclarativeUI::IViewControlled* GetHoveredView() const { return hoveredView; }
    int GetHoveredParamId() const { return hoveredParamId; }
    const std::string& GetValueText() const { return valueText; }

private:
    DeclarativeUI::IViewControlled* hoveredView = nullptr;
    int hoveredParamId = -1;
    std::string hoveredParamName;
    std::string valueText;
    std::string valueNumberText;
    std::string hoveredParamDescription;
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/widgets/TooltipManager.h"
#include "jucecorvanelib/src/widgets/TooltipRecord.h"

#include <vector>

namespace Corvane::JuceCorvaneLib
{

class MessageManager;
class MessageManagerControlled;

// The manager of parameter tooltips: the names, value texts and descriptions of the parameters a
// bound widget shows, on the message manager's description line (in its description mode) and
// in its popup.
class ParamTooltipManager : public TooltipManager<DeclarativeUI::IViewControlled>
{
public:
    explicit ParamTooltipManager(juce::Component* display);
    ~ParamTooltipManager() override;

    void onSmartComponentMouseEnter(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentMouseExit(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentDragged(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentMouseMove(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentDeleted(Component* component) override;
    void ShowFor(DeclarativeUI::IViewControlled* item, Component* component) override;

    // The description-line text of the item's records in the given mode.
    static std::string DescriptionText(DeclarativeUI::IViewControlled& item, int mode, bool controlledDisplay,
                                       std::vector<TooltipRecord>& records);

private:
    void HoverParameter(Component* component);
    DeclarativeUI::IViewControlled* ItemOf(Component* component) const;
    MessageManager* Messages() const;
    MessageManagerControlled* Controlled() const;

    std::vector<TooltipRecord> popupRecords;
    std::vector<TooltipRecord> descriptionRecords;
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/widgets/TooltipManager.h"

namespace Corvane::JuceCorvaneLib
{

// The manager of plain text tooltips (a widget's "tooltip" text), shown on the message manager's
// description line (and its popup when text popups are on) or in the speech bubble.
class TextTooltipManager : public TooltipManager<DeclarativeUI::SmartComponent>
{
public:
    explicit TextTooltipManager(juce::Component* display);

    void onSmartComponentMouseEnter(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentDragged(Component*, const juce::MouseEvent&) override {}
    void ShowFor(DeclarativeUI::SmartComponent* item, Component* component) override;
};

} // namespace Corvane::JuceCorvaneLib

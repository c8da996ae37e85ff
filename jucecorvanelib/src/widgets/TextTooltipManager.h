#pragma once

#include "jucecorvanelib/src/widgets/TooltipManager.h"

#include <memory>

namespace Corvane::JuceCorvaneLib
{

class Tooltip;

// The manager of plain text tooltips (a widget's "tooltip" text), shown on the message manager's
// description line (and its popup when text popups are on) or in the speech bubble.
class TextTooltipManager : public TooltipManager<DeclarativeUI::SmartComponent>
{
public:
    // Without a display, the manager shows its tooltips in a speech bubble of its own.
    explicit TextTooltipManager(juce::Component* display);
    ~TextTooltipManager() override;

    void onSmartComponentMouseEnter(Component* component, const juce::MouseEvent& e) override;
    void onSmartComponentDragged(Component*, const juce::MouseEvent&) override {}
    void ShowFor(DeclarativeUI::SmartComponent* item, Component* component) override;

private:
    std::unique_ptr<Tooltip> ownBubble;
};

} // namespace Corvane::JuceCorvaneLib

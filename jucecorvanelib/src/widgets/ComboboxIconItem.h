#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{

// One item of a combo box's popup when the combo box draws its items itself: its text in the
// combo box's font (an icon font, say) over a background that follows the menu's highlight.
class ComboboxIconItem : public DeclarativeUI::SmartComponent
{
public:
    explicit ComboboxIconItem(const std::string& name);

    void PaintContent(juce::Graphics& g) override;
    // The colour the background is filled with now.
    juce::Colour GetFillColour() const;

    // The item stands for the combo box's current choice.
    bool selected = false;
};

} // namespace Corvane::JuceCorvaneLib

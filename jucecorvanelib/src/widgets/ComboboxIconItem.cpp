#include "jucecorvanelib/src/widgets/ComboboxIconItem.h"

namespace Corvane::JuceCorvaneLib
{

ComboboxIconItem::ComboboxIconItem(const std::string& name) : SmartComponent(name) {}

juce::Colour ComboboxIconItem::GetFillColour() const
{
    const auto* wrapper = dynamic_cast<const juce::PopupMenu::CustomComponent*>(getParentComponent());
    const bool highlighted = wrapper != nullptr && wrapper->isItemHighlighted();
    if (highlighted && !selected)
    {
        const FilledDrawable& hover = hoverDrawable.GetBackground();
        return hover.HasColour() ? hover.GetColour() : juce::Colour(kNoColour);
    }
    return GetBackground().HasColour() ? GetBackground().GetColour() : juce::Colour(0);
}

void ComboboxIconItem::PaintContent(juce::Graphics& g)
{
    g.fillAll(GetFillColour());
    DrawText(g);
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/graphics/StatefulColour.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/graphics/IComponentFXOwner.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::JuceCorvaneLib
{

void StatefulColour::ReadAttributes(const std::string& name, const xml_tools::Node* node,
                                    const xml_tools::Node* styleNode, DeclarativeUI::BasicShared& shared,
                                    IComponentFXOwner* newOwner)
{
    if (const auto read = CvColour::GetOptionalColourAttribute(name, node, styleNode, shared))
        colour = *read;
    hoverColour = CvColour::GetOptionalColourAttribute("hover-" + name, node, styleNode, shared);
    disabledColour = CvColour::GetOptionalColourAttribute("disable-" + name, node, styleNode, shared);
    owner = newOwner;
}

juce::Colour StatefulColour::GetCurrentColour() const
{
    if (owner != nullptr)
    {
        // JUCE's isEnabled answers false when the component or one of its parents is disabled.
        if (disabledColour && !owner->GetFXComponent().isEnabled())
            return *disabledColour;
        if (hoverColour && owner->IsFXOwnerHovered())
            return *hoverColour;
    }
    return colour;
}

} // namespace Corvane::JuceCorvaneLib

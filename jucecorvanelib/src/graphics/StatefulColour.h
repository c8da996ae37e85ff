#pragma once

#include "basictools/xml/xml_tools.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class BasicShared;
}

class IComponentFXOwner;

// A colour attribute with optional "hover-" and "disable-" variants, answering with the one that
// fits its owner's state.
struct StatefulColour
{
    juce::Colour colour;
    std::optional<juce::Colour> hoverColour;
    std::optional<juce::Colour> disabledColour;
    IComponentFXOwner* owner = nullptr;

    // name, "hover-" + name and "disable-" + name, on the element then its style element.
    void ReadAttributes(const std::string& name, const xml_tools::Node* node,
                        const xml_tools::Node* styleNode, DeclarativeUI::BasicShared& shared,
                        IComponentFXOwner* newOwner);
    // The disabled colour when the owner (or an ancestor) is disabled, else the hover colour when it
    // is hovered, else the colour.
    juce::Colour GetCurrentColour() const;
};

} // namespace Corvane::JuceCorvaneLib

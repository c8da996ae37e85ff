#pragma once

#include "basictools/xml/xml_tools.h"

#include <cstdint>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
class SShared;
}

// The header and row look that the library's lists share (result lists, the undo history):
// colours, fonts, sizes and paddings read from a list's layout element.
struct HeaderAttribute
{
    std::uint32_t titleColour = 0;
    std::uint32_t headerColour = 0;
    std::uint32_t barColour = 0;
    std::string titleFont;
    std::string font;
    float titleFontSize = 0.0f;
    float fontSize = 0.0f;
    float scrollBarWidth = 0.0f;
    float rowHeight = 0.0f;
    float paddingX = 0.0f;
    std::uint32_t backgroundHoverColour = 0;
    std::uint32_t backgroundActiveColour = 0;
    std::uint32_t textHoverColour = 0;
    std::uint32_t textActiveColour = 0;
    std::uint32_t greyTextColour = 0;
    std::string nonClickableIcon;
    bool displayTitle = true;
};

// Reads the look from the element, else from its style element ("display-title" only from the
// element); a missing required attribute throws CException "<name>: Attribute (<attribute>)
// required not defined".
HeaderAttribute GetHeaderAttribute(const xml_tools::Node& node, const std::string& name,
                                   DeclarativeUI::SShared& shared);

} // namespace Corvane::JuceCorvaneLib

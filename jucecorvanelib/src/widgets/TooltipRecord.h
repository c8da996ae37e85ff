#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace juce
{
class AttributedString;
}

namespace Corvane::JuceCorvaneLib
{

// One line of a parameter tooltip, as a widget's binding fills it for the tooltip manager.
struct TooltipRecord
{
    int paramId = -1;
    std::string name;
    // The value text, or the parameter's description.
    std::string text;
    std::uint32_t colour = 0x00FFFFFFu;
    int flags = 0;
    std::string valueString;
    std::string paramName;
    // The styled text, when the widget shows one instead of `text`.
    std::shared_ptr<const juce::AttributedString> attributedText;
};

} // namespace Corvane::JuceCorvaneLib

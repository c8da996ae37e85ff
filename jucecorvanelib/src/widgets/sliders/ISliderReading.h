#pragma once

// The layout vocabulary shared by every slider: the settings attributes read before a slider is
// built, the release-position and snapping texts, and the modifier-key lists that feature
// attributes use. Every error throws CException to the builder reading the element.

#include "basictools/xml/xml_tools.h"
#include "jucecorvanelib/src/widgets/sliders/ISliderAttribute.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class SShared;
}

void GetSliderAttribute(const xml_tools::Node* node, DeclarativeUI::SShared& shared,
                        ISliderAttribute& settings);
// "click", "middle", "value", "clip-to-bounds"; the context starts the error message.
ISliderAttribute::DragReleasePos ParseDragReleasePos(const std::string& text, const std::string& context);
// "clip-to-bounds", "middle".
ISliderAttribute::DragReleaseNormPos ParseDragReleaseNormPos(const std::string& text,
                                                             const std::string& context);
// "1"/"all", "0"/"none", "main", "features".
int ParseSnapToPrecision(const std::string& text);
// "shift+cmd" and the like: the JUCE modifier flags; "any" clears what came before.
int ParseModifierKeys(const std::string& text);
int GetModifierKeysAttribute(const std::string& name, const xml_tools::Node* node,
                             const xml_tools::Node* style, int defaultFlags, DeclarativeUI::SShared& shared);

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/widgets/sliders/features/WithGhost.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Midi/MidiAssignable.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithGhost::AddAttributesToMap(AttributesMap& map)
{
    using W = WithGhost;
    map.DefReadWrite<W, juce::Colour>("ghost-color", &W::ghostColour, juce::Colour(0x3fffffffu));
}

void WithGhost::SetAttributes(const xml_tools::Node* node, const std::string&, SShared& shared,
                              const SParameterAttribute&)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    if (const auto* attribute = XMLUtils::GetAttribute("ghost-color", node, style))
        ghostColour = CvColour::GetColourFromAttribute(attribute, shared);
}

void WithGhost::Paint(juce::Graphics& g)
{
    ISlider& slider = GetSlider();
    if (slider.feedbackValue < 0.0f)
        return;
    const std::uint32_t current = slider.CurrentParamId();
    const float position = SliderPosition(current);
    const juce::Colour midi(slider.GetMidiAssignable(current).GetMidiLearnColour());
    slider.PaintValueHook(g, ghostColour, midi, false, position, slider.feedbackValue - position);
}

} // namespace Corvane::JuceCorvaneLib

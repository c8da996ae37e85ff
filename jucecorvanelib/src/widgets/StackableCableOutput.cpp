#include "jucecorvanelib/src/widgets/StackableCableOutput.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

StackableCableOutput::StackableCableOutput(const std::string& name, std::string outTarget_, int stackMax_)
    : CableOutput(name, std::move(outTarget_)), stackMax(stackMax_)
{
    RegisterSlot<void(const std::string&)>("SetHighlightColor", DeclarativeUI::e_void_string,
                                           [this](const std::string& text)
                                           { highlightColour = juce::Colour(ParseHighlightColour(text)); });
}

StackableCableOutput::~StackableCableOutput() = default;

std::unique_ptr<StackableCableOutput> StackableCableOutput::Create(const xml_tools::Node& node,
                                                                   const std::string& name,
                                                                   DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const int stackMax =
        XMLUtils::GetEvaluatedAttribute<int>("stack-max", &node, style, 1, shared.numericConstants);
    auto output = std::make_unique<StackableCableOutput>(name, ReadOutTarget(node, shared), stackMax);
    output->ReadCableColour(node, shared);
    if (const auto colour = CvColour::GetOptionalColourAttribute("highlight-color", &node, style, shared))
        output->highlightColour = *colour;
    return output;
}

void StackableCableOutput::PaintContent(juce::Graphics& g)
{
    if (highlighted)
        PaintHighlight(g, getWidth(), getHeight(), highlightColour, emphasised);
}

int StackableCableOutput::Connect()
{
    return count++;
}

bool StackableCableOutput::CanConnect() const
{
    return count < stackMax;
}

int StackableCableOutput::GetConnectionCount() const
{
    return count;
}

void StackableCableOutput::Disconnect()
{
    --count;
}

} // namespace Corvane::JuceCorvaneLib

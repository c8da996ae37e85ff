#include "jucecorvanelib/src/widgets/StackableCableInput.h"

#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"

namespace Corvane::JuceCorvaneLib
{

StackableCableInput::StackableCableInput(const std::string& name,
                                         DeclarativeUI::IParameterControllerGenerator*,
                                         std::uint32_t paramId_, std::uint32_t secondParamId_)
    : CableInput(name, paramId_), secondParamId(secondParamId_)
{
    RegisterSlot<void(const std::string&)>("SetHighlightColor", DeclarativeUI::e_void_string,
                                           [this](const std::string& text)
                                           { highlightColour = juce::Colour(ParseHighlightColour(text)); });
}

StackableCableInput::~StackableCableInput() = default;

std::unique_ptr<StackableCableInput> StackableCableInput::Create(const xml_tools::Node& node,
                                                                 const std::string& name,
                                                                 DeclarativeUI::SShared& shared)
{
    const SParameterAttribute attributes = ParseParametersAttributes(&node, name, shared, "param", 5);
    std::vector<std::uint32_t> ids = attributes.paramIds;
    if (ids.empty() && attributes.paramId != -1)
        ids.push_back(static_cast<std::uint32_t>(attributes.paramId));
    auto input = std::make_unique<StackableCableInput>(
        name, shared.generator, ids.empty() ? kNoParam : ids[0], ids.size() > 1 ? ids[1] : kNoParam);
    input->ReadIndexes(node, shared);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    if (const auto colour = CvColour::GetOptionalColourAttribute("highlight-color", &node, style, shared))
        input->highlightColour = *colour;
    return input;
}

void StackableCableInput::PaintContent(juce::Graphics& g)
{
    if (highlighted)
        PaintHighlight(g, getWidth(), getHeight(), highlightColour, emphasised);
}

int StackableCableInput::Connect()
{
    free = false;
    return 0;
}

bool StackableCableInput::CanConnect() const
{
    return free;
}

void StackableCableInput::Disconnect()
{
    free = true;
}

int StackableCableInput::GetConnectionCount() const
{
    return free ? 0 : 1;
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/widgets/CableOutput.h"

#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"

namespace Corvane::JuceCorvaneLib
{

CableOutput::CableOutput(const std::string& name, std::string outTarget_)
    : SmartComponent(name), outTarget(std::move(outTarget_))
{
}

CableOutput::~CableOutput() = default;

std::string CableOutput::ReadOutTarget(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Attribute* target = node.first_attribute("out-target");
    xml_tools::require_attribute(target, SL_SOURCE_FILE, __LINE__, "out-target", "");
    return DeclarativeUI::ResolveConstantsAndTranslate(
        shared, std::string_view(target->value(), target->value_size()));
}

void CableOutput::ReadCableColour(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    if (const auto colour = CvColour::GetOptionalColourAttribute("cable-color", &node, style, shared))
        cableColour = *colour;
}

std::unique_ptr<CableOutput> CableOutput::Create(const xml_tools::Node& node, const std::string& name,
                                                 DeclarativeUI::SShared& shared)
{
    auto output = std::make_unique<CableOutput>(name, ReadOutTarget(node, shared));
    output->ReadCableColour(node, shared);
    return output;
}

} // namespace Corvane::JuceCorvaneLib

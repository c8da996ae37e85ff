#include "jucecorvanelib/src/widgets/CableInput.h"

#include "jucecorvanelib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace Corvane::JuceCorvaneLib
{
namespace
{

// A decimal integer at the start of the attribute (sign and digits), as C's atoi reads it.
int DecimalAttribute(const char* name, const xml_tools::Node& node, const xml_tools::Node* style,
                     int fallback)
{
    const xml_tools::Attribute* attribute = XMLUtils::GetAttribute(name, &node, style);
    if (attribute == nullptr)
        return fallback;
    const long value =
        std::strtol(std::string(attribute->value(), attribute->value_size()).c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

} // namespace

CableInput::CableInput(const std::string& name, std::uint32_t paramId_)
    : SmartComponent(name), paramId(paramId_)
{
}

CableInput::~CableInput() = default;

void CableInput::ReadIndexes(const xml_tools::Node& node, DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    noneIndex = DecimalAttribute("none-index", node, style, noneIndex);
    bypassIndex = DecimalAttribute("bypass-index", node, style, bypassIndex);
}

std::unique_ptr<CableInput> CableInput::Create(const xml_tools::Node& node, const std::string& name,
                                               DeclarativeUI::SShared& shared)
{
    const SParameterAttribute attributes = ParseParametersAttributes(&node, name, shared, "param", 5);
    const std::uint32_t id = !attributes.paramIds.empty() ? attributes.paramIds.front()
                                                          : static_cast<std::uint32_t>(attributes.paramId);
    auto input = std::make_unique<CableInput>(name, id);
    input->ReadIndexes(node, shared);
    return input;
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/graphics/ShadowEffect.h"

#include "basictools/CException.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <limits>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

void ShadowEffect::ReadAttributes(const xml_tools::Node* node, const xml_tools::Node* styleNode,
                                  DeclarativeUI::BasicShared& shared, const std::string& prefix)
{
    enabled = XMLUtils::GetBoolAttribute(prefix + "shadow", node, styleNode, false, shared.numericConstants);
    if (const auto* attribute = XMLUtils::GetAttribute(prefix + "shadow-color", node, styleNode))
        colour = CvColour::GetColourFromAttribute(attribute, shared);
    radius = XMLUtils::GetOptionalEvaluatedAttribute<float>("shadow-radius", prefix, node, styleNode,
                                                            shared.numericConstants,
                                                            std::numeric_limits<float>::max())
                 .value_or(radius);
    const auto text = XMLUtils::GetResolvedAttribute(shared, prefix + "shadow-offset", node, styleNode);
    if (!text || text->empty())
        return;
    std::vector<std::string> parts;
    stlutils::split(*text, parts, ",");
    if (parts.size() != 2)
        throw CException("[ShadowEffect] wrong offset declaration, expecting \"x,y\", but using \"" + *text +
                             "\".",
                         "jucecorvanelib/src/graphics/ShadowEffect", __LINE__);
    const auto integer = [&shared](const std::string& part)
    { return XMLUtils::Detail::Convert<int>(XMLUtils::Evaluate(part, &shared.numericConstants)); };
    offset = {integer(parts[0]), integer(parts[1])};
}

} // namespace Corvane::JuceCorvaneLib

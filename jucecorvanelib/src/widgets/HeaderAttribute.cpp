#include "jucecorvanelib/src/widgets/HeaderAttribute.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

namespace Corvane::JuceCorvaneLib
{

HeaderAttribute GetHeaderAttribute(const xml_tools::Node& node, const std::string& name,
                                   DeclarativeUI::SShared& shared)
{
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(shared, &node);
    const auto missing = [&name](const char* attribute)
    {
        throw CException(name + ": Attribute (" + attribute + ") required not defined", SL_SOURCE_FILE,
                         __LINE__);
    };
    const auto colour = [&](const char* attribute)
    {
        const auto found = CvColour::GetOptionalColourAttribute(attribute, &node, style, shared);
        if (!found)
            missing(attribute);
        return found->getARGB();
    };
    const auto text = [&](const char* attribute) -> std::optional<std::string>
    { return XMLUtils::GetResolvedAttribute(shared, attribute, &node, style); };
    const auto number = [&](const char* attribute)
    {
        return static_cast<float>(XMLUtils::GetRequiredDoubleAttribute(
            attribute, &node, style, shared.numericConstants, std::numeric_limits<double>::max(), name));
    };

    HeaderAttribute look;
    look.titleColour = colour("title-color");
    look.headerColour = colour("header-color");
    look.barColour = colour("bar-color");
    const std::optional<std::string> font = text("font");
    if (!font)
        missing("font");
    look.font = *font;
    look.titleFont = text("font-title").value_or(look.font);
    look.titleFontSize = number("fontsize-title");
    look.fontSize = number("fontsize");
    look.scrollBarWidth = number("scrollbar-width");
    look.rowHeight = number("row-height");
    look.backgroundHoverColour = colour("bg-hover-color");
    look.backgroundActiveColour = colour("bg-active-color");
    look.textHoverColour = colour("text-hover-color");
    look.textActiveColour = colour("text-active-color");
    look.greyTextColour = colour("text-color-grey");
    look.paddingX = static_cast<float>(
        XMLUtils::GetOptionalEvaluatedAttribute<double>("padding-x", &node, style, shared.numericConstants)
            .value_or(0.0));
    look.nonClickableIcon = text("non-clickable-icon").value_or("");
    // Only the element itself says whether the title shows.
    if (const auto* attribute = node.first_attribute("display-title"))
        look.displayTitle = xml_tools::string_to_bool({attribute->value(), attribute->value_size()},
                                                      {node.name(), node.name_size()}, "display-title");
    return look;
}

} // namespace Corvane::JuceCorvaneLib

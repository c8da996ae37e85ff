// Reading of the generic attributes of a smart component from its layout element, in the fixed
// order in which later expressions see the constants that earlier steps set.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/BaseLookAndFeel.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/Flex.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponentPlacement.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/graphics/ComponentFXStack.h"
#include "jucecorvanelib/src/graphics/DrawableImage.h"
#include "jucecorvanelib/src/graphics/DrawableLine.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using xml_tools::Attribute;
using xml_tools::Node;

locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

std::string_view TextOf(const Attribute& attribute)
{
    return {attribute.value(), attribute.value_size()};
}

// The readers of one element and its style element, by value kind.
class ElementReader
{
public:
    ElementReader(const Node* node_, const Node* style_, SShared& shared_)
        : node(node_), style(style_), shared(shared_), nodeName(node_->name(), node_->name_size())
    {
    }

    const Attribute* Find(std::string_view name) const { return XMLUtils::GetAttribute(name, node, style); }

    std::optional<std::string> Resolved(std::string_view name) const
    {
        return XMLUtils::GetResolvedAttribute(shared, name, node, style);
    }

    double Expression(const Attribute& attribute) const
    {
        return XMLUtils::Evaluate(TextOf(attribute), &shared.numericConstants);
    }

    int Integer(std::string_view name, int absent) const
    {
        return XMLUtils::GetEvaluatedAttribute<int>(name, node, style, absent, shared.numericConstants);
    }

    float Float(std::string_view name, float absent) const
    {
        return XMLUtils::GetEvaluatedAttribute<float>(name, node, style, absent, shared.numericConstants);
    }

    std::optional<bool> StrictBool(std::string_view name) const
    {
        const Attribute* attribute = Find(name);
        if (attribute == nullptr)
            return std::nullopt;
        return xml_tools::string_to_bool(TextOf(*attribute), nodeName, name);
    }

    // A constant's rounded value or the text itself; its errors name the attribute twice.
    std::optional<bool> BoolOrConstant(std::string_view name) const
    {
        const Attribute* attribute = Find(name);
        if (attribute == nullptr)
            return std::nullopt;
        return XMLUtils::StringToBoolWithMacro(TextOf(*attribute), name, name, shared.numericConstants);
    }

    std::optional<bool> BoolWithConstants(std::string_view name) const
    {
        const Attribute* attribute = Find(name);
        if (attribute == nullptr)
            return std::nullopt;
        return XMLUtils::AttributeToBool(attribute, nodeName, shared.numericConstants, shared.stringConstants,
                                         shared.isSyntaxV2);
    }

    std::optional<juce::Colour> Colour(std::string_view name) const
    {
        const Attribute* attribute = Find(name);
        if (attribute == nullptr)
            return std::nullopt;
        return CvColour::GetColourFromAttribute(attribute, shared);
    }

    // atof, read in the classic locale.
    std::optional<double> Decimal(std::string_view name) const
    {
        const Attribute* attribute = Find(name);
        if (attribute == nullptr)
            return std::nullopt;
        return strtod_l(std::string(TextOf(*attribute)).c_str(), nullptr, ClassicLocale());
    }

    const Node* node;
    const Node* style;
    SShared& shared;
    std::string_view nodeName;
};

void ReadCustomStates(SmartComponent& c, const ElementReader& reader)
{
    for (const std::string& name :
         GetStringListAttribute(reader.shared, "custom-states", reader.node, reader.style, ","))
    {
        if (c.FindCustomState(name) == nullptr)
            c.AddCustomState(name);
    }
}

void ReadFlexItem(SmartComponent& c, const ElementReader& reader)
{
    if (dynamic_cast<const Flex*>(c.getParentComponent()) == nullptr)
        return;
    const int order = reader.Integer("flex-order", 0);
    const int grow = reader.Integer("flex", -1);
    const int minWidth = reader.Integer("min-width", 0);
    const int maxWidth = reader.Integer("max-width", -1);
    const int minHeight = reader.Integer("min-height", 0);
    const int maxHeight = reader.Integer("max-height", -1);
    const int marginLeft = reader.Integer("flex-margin-left", 0);
    const int marginRight = reader.Integer("flex-margin-right", 0);
    const int marginTop = reader.Integer("flex-margin-top", 0);
    const int marginBottom = reader.Integer("flex-margin-bottom", 0);
    const bool forceScaleResize = reader.BoolOrConstant("force-scale-resize").value_or(true);
    const std::string alignSelf = reader.Resolved("align-self").value_or("auto-align");
    int align = 0;
    if (alignSelf == "auto-align")
        align = static_cast<int>(juce::FlexItem::AlignSelf::autoAlign);
    else if (alignSelf == "flex-start")
        align = static_cast<int>(juce::FlexItem::AlignSelf::flexStart);
    else if (alignSelf == "flex-end")
        align = static_cast<int>(juce::FlexItem::AlignSelf::flexEnd);
    else if (alignSelf == "rizovi")
        align = static_cast<int>(juce::FlexItem::AlignSelf::center);
    else if (alignSelf == "stretch")
        align = static_cast<int>(juce::FlexItem::AlignSelf::stretch);
    else
        throw CException(c.GetTitle() + ": align-self '" + alignSelf + "' doesn't exist.", SL_SOURCE_FILE,
                         __LINE__);
    c.flexOrder = order;
    c.flexGrow = grow;
    c.minWidth = minWidth;
    c.maxWidth = maxWidth;
    c.minHeight = minHeight;
    c.maxHeight = maxHeight;
    c.flexMarginLeft = marginLeft;
    c.flexMarginRight = marginRight;
    c.flexMarginTop = marginTop;
    c.flexMarginBottom = marginBottom;
    c.forceScaleResize = forceScaleResize;
    c.flexAlignSelf = align;
}

std::optional<std::string> ReadBackgroundImage(SmartComponent& c, const ElementReader& reader)
{
    const Attribute* attribute = reader.Find("bg-image");
    if (attribute == nullptr)
        return std::nullopt;
    std::string image = *reader.Resolved("bg-image");
    if (!c.SetImagePath("bg-image", image, true))
        throw CException("Can't find background image " + std::string(TextOf(*attribute)) +
                             " for component " + c.GetTitle(),
                         SL_SOURCE_FILE, __LINE__);
    // The hover and disabled looks show the same image unless told otherwise.
    c.SetImagePath("disable-bg-image", image, false);
    c.SetImagePath("bg-image-hover", image, false);
    return image;
}

void ReadFlags(SmartComponent& c, const ElementReader& reader)
{
    if (const auto checkBounds = reader.StrictBool("check-bounds"))
        c.checkBounds = *checkBounds;
    if (const auto saveBounds = reader.StrictBool("should-save-bounds"))
        c.SetShouldSaveBounds(*saveBounds);
    const Attribute* resizing = reader.Find("is-resizing");
    const std::optional<bool> desktopScale = reader.StrictBool("using-desktop-scale");
    const bool usingScale = reader.BoolOrConstant("using-scale").value_or(false);
    if (resizing != nullptr || desktopScale || usingScale)
    {
        if (usingScale && desktopScale.value_or(false))
            throw CException(c.GetTitle() + ": Can't use both 'using-scale' and 'using-desktop-scale'",
                             SL_SOURCE_FILE, __LINE__);
        if (usingScale)
            c.SetChildLayoutMode(SmartComponent::ByScale);
        else if (desktopScale.value_or(false))
            c.SetChildLayoutMode(SmartComponent::ByDesktopScale);
        else if (resizing != nullptr && reader.Expression(*resizing) > 0.0)
            c.SetChildLayoutMode(SmartComponent::Proportional);
        else
            c.SetChildLayoutMode(SmartComponent::NotResized);
    }
    if (const auto buffered = reader.StrictBool("save-buffer-to-image"))
        c.setBufferedToImage(*buffered);
    if (const auto opaque = reader.StrictBool("is-opaque"))
        c.setOpaque(*opaque);
}

void ReadDrawables(SmartComponent& c, const ElementReader& reader)
{
    const Node* node = reader.node;
    const Node* style = reader.style;
    SShared& shared = reader.shared;
    c.CvDrawable::SetBounds(
        {0.0f, 0.0f, static_cast<float>(c.getWidth()), static_cast<float>(c.getHeight())});
    c.CvDrawable::InitFromXML(node, style, shared, "", false);
    if (XMLUtils::HasAttributeWithPrefix("hover-", node, style))
    {
        c.GetHoverDrawable().InitFromXML(node, style, shared, "hover-", false);
        c.SetRepaintsOnMouseActivity(true);
    }
    if (XMLUtils::HasAttributeWithPrefix("disable-", node, style))
        c.GetDisabledDrawable().InitFromXML(node, style, shared, "disable-", false);
    for (const auto& [name, state] : c.GetCustomStates())
    {
        CustomState& custom = *c.FindCustomState(name);
        const std::string own = name + "-";
        if (XMLUtils::HasAttributeWithPrefix(own, node, style))
            custom.normal.InitFromXML(node, style, shared, own, false);
        const std::string disabled = "disable-" + name + "-";
        if (XMLUtils::HasAttributeWithPrefix(disabled, node, style))
            custom.disable.InitFromXML(node, style, shared, disabled, false);
        const std::string hovered = "hover-" + name + "-";
        if (XMLUtils::HasAttributeWithPrefix(hovered, node, style))
            custom.hover.InitFromXML(node, style, shared, hovered, false);
    }
}

void ReadMouse(SmartComponent& c, const ElementReader& reader)
{
    if (const auto alphaHitTest = reader.StrictBool("alpha-hit-test"))
        c.skipAlphaHitTest = !*alphaHitTest;
    if (const auto threshold = reader.Decimal("alpha-hit-test-threshold"))
        c.alphaHitTestThreshold = static_cast<float>(*threshold);
    if (reader.BoolOrConstant("intercept-mouse") == std::optional<bool>(false))
        c.setInterceptsMouseClicks(false, reader.BoolOrConstant("allow-click-on-children").value_or(false));
}

void ReadImagesAndColours(SmartComponent& c, const ElementReader& reader)
{
    const Attribute* hover = reader.Find("hover-bg-image");
    if (hover == nullptr)
        hover = reader.Find("bg-image-hover");
    if (hover != nullptr)
    {
        const std::string image = ResolveConstantsAndTranslate(reader.shared, TextOf(*hover));
        if (!c.SetImagePath("bg-image-hover", image, true))
            throw CException("Can't find background image hover " + std::string(TextOf(*hover)) +
                                 " for component " + c.GetTitle(),
                             SL_SOURCE_FILE, __LINE__);
    }
    c.bgImageCorners = reader.BoolOrConstant("bg-image-corners").value_or(false);
    if (const float marginX = reader.Float("bg-image-margin-x", 0.0f);
        marginX < static_cast<float>(c.getWidth()))
        c.bgImageMarginX = marginX;
    if (const float marginY = reader.Float("bg-image-margin-y", 0.0f);
        marginY < static_cast<float>(c.getHeight()))
        c.bgImageMarginY = marginY;

    if (const auto colour = reader.Colour("hover-color"))
        c.GetHoverDrawable().GetBackground().SetColour(*colour);
    if (const auto colour = reader.Colour("bg-disable-color"))
        c.GetDisabledDrawable().GetBackground().SetColour(*colour);
    if (const auto colour = reader.Colour("text-disable-color"))
        c.GetDisabledDrawable().SetTextColour(*colour);
    if (const auto colour = reader.Colour("border-disable-color"))
        c.GetDisabledDrawable().GetBorder().SetColour(*colour);
    if (const auto colour = reader.Colour("disable-color"))
        c.disabledOverlayColour = colour->getARGB();

    if (const auto image = reader.Resolved("disable-bg-image"))
    {
        if (!c.SetImagePath("disable-bg-image", *image, true))
            throw CException("Can't find disabled background image " + *image + " for component " +
                                 c.GetTitle(),
                             SL_SOURCE_FILE, __LINE__);
    }
    if (const auto colour = reader.Colour("opengl-overlay-color"))
        c.openGLOverlayColour = colour->getARGB();
}

void ReadBehaviour(SmartComponent& c, const ElementReader& reader)
{
    if (const auto disable = reader.BoolWithConstants("disable"))
        c.setEnabled(!*disable);
    if (const auto react = reader.BoolOrConstant("react-to-mouse-when-disabled"))
        c.reactToMouseWhenDisabled = *react;
    if (const auto url = reader.Resolved("url"))
        c.SetURL(*url);
    c.SetRotation(reader.Float("rotate", 0.0f));

    if (auto tooltip = reader.Resolved("tooltip"))
        c.tooltip = std::move(*tooltip);
    c.tooltipDelayMs = reader.Integer("tooltip-delay-ms", 350);
    c.tooltipOffsetX = reader.Integer("tooltip-offset-x", 1);
    c.tooltipOffsetXLeft = reader.Integer("tooltip-offset-x-left", 1);
    c.tooltipOffsetY = reader.Integer("tooltip-offset-y", 1);
    c.tooltipOnLeft = reader.BoolOrConstant("tooltip-on-left").value_or(false);
    if (const auto container = reader.Resolved("tooltip-container"))
    {
        const auto found = reader.shared.namedComponents.find(*container);
        if (found == reader.shared.namedComponents.end())
            throw CException("The tooltip container " + *container + " has not been found.", SL_SOURCE_FILE,
                             __LINE__);
        c.tooltipContainer = found->second;
    }

    if (const Attribute* hide = reader.Find("hide"); hide != nullptr && reader.Expression(*hide) > 0.0)
        c.Hide();

    if (reader.StrictBool("clip-children").value_or(false))
    {
        if (reader.Find("excluded-region") != nullptr)
            throw CException(c.GetTitle() + ": excluded-region and clip-children are incompatible",
                             SL_SOURCE_FILE, __LINE__);
        c.clipChildren = true;
        c.clipInsideBorders = reader.StrictBool("clip-inside-borders").value_or(false);
    }
    else
    {
        c.clipChildren = false;
    }

    c.setBroughtToFrontOnMouseClick(reader.StrictBool("bring-to-front-on-click").value_or(false));
    if (reader.shared.hosted)
    {
        if (reader.StrictBool("hide-if-hosted").value_or(false))
            c.Hide();
        if (reader.StrictBool("disable-if-hosted").value_or(false))
            c.setEnabled(false);
    }

    if (reader.BoolOrConstant("bg-noise").value_or(false))
    {
        c.bgNoise = true;
        const Attribute* texture = reader.Find("bg-noise-texture");
        xml_tools::require_attribute(texture, SL_SOURCE_FILE, __LINE__, "bg-noise-texture", "");
        c.SetImagePath("bg-noise-texture", ResolveConstantsAndTranslate(reader.shared, TextOf(*texture)),
                       false);
        c.bgNoiseAlpha = reader.Float("bg-noise-alpha", 1.0f);
    }
}

void ReadTextFitting(SmartComponent& c, const ElementReader& reader)
{
    const bool fitHeight = reader.BoolOrConstant("fit-height-to-text").value_or(false);
    const bool fitWidth = reader.BoolOrConstant("fit-width-to-text").value_or(false);
    const TextDrawable& text = c.GetTextLayer();
    // Unset along the whole chain, the layer answers single line.
    const bool multiline = text.GetLayoutMode() == TextDrawable::LayoutMode::MultiLine;
    if (fitHeight && fitWidth)
        throw CException(c.GetTitle() + ": fit-height-to-text and fit-width-to-text are incompatible",
                         SL_SOURCE_FILE, __LINE__);
    if (fitWidth)
    {
        if (multiline)
            throw CException(c.GetTitle() + ": fit-width-to-text and text-multiline are incompatible",
                             SL_SOURCE_FILE, __LINE__);
        c.fitWidthToText = true;
        c.fitHeightToText = false;
        c.paddingForFitToText = reader.Integer("padding-for-fit-to-text", 0);
        c.FitWidthToText();
    }
    else if (fitHeight)
    {
        if (text.GetEllipsize())
            throw CException(c.GetTitle() +
                                 ": fit-height-to-text=\"1\" is not compatible with ellipsize=\"1\"",
                             SL_SOURCE_FILE, __LINE__);
        c.fitHeightToText = true;
        c.fitWidthToText = false;
        if (multiline)
        {
            c.paddingForFitToText = reader.Integer("padding-for-fit-to-text", 0);
            c.FitSizeToText(c.GetText(), 0);
        }
    }
}

// A whole decimal integer: a sign or a digit first, and nothing after the number.
bool IsWholeInteger(const std::string& text)
{
    if (text.empty() || !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9')))
        return false;
    char* end = nullptr;
    errno = 0;
    strtol_l(text.c_str(), &end, 10, ClassicLocale());
    return end == text.c_str() + text.size();
}

void ReadPopupPosition(SmartComponent& c, const ElementReader& reader)
{
    const auto text = reader.Resolved("popup-position");
    if (!text || text->empty())
        return;
    const std::vector<std::string> parts =
        GetStringListAttribute(reader.shared, "popup-position", reader.node, reader.style, ",");
    if (parts.size() != 2)
        throw CException("Poupup position must be defined as a string \"x,y\" for component " + c.GetTitle(),
                         SL_SOURCE_FILE, __LINE__);
    if (!IsWholeInteger(parts[0]) || !IsWholeInteger(parts[1]))
        throw CException("x and y position for popup must be integers for component " + c.GetTitle(),
                         SL_SOURCE_FILE, __LINE__);
    c.popupPosition = {std::stoi(parts[0]), std::stoi(parts[1])};
}

void ReadLookAndFeel(SmartComponent& c, const ElementReader& reader)
{
    const Node* element = reader.node->first_node("lookandfeel");
    if (element == nullptr && reader.style != nullptr)
        element = reader.style->first_node("lookandfeel");
    if (element == nullptr)
        return;
    auto lookAndFeel = std::make_unique<BaseLookAndFeel>(c.GetTitle(), c.getLookAndFeel());
    lookAndFeel->InitFromXML(element, reader.shared);
    c.setLookAndFeel(lookAndFeel.get());
    // The look and feel owned before goes only once nothing uses it any more.
    c.ownLookAndFeel = std::move(lookAndFeel);
}

void ReadExtraDrawables(SmartComponent& c, const ElementReader& reader)
{
    const Node* graphics = reader.node->first_node("graphics");
    if (graphics == nullptr)
        return;
    SShared& shared = reader.shared;
    shared.numericConstants["PW"] = c.getWidth();
    shared.numericConstants["PH"] = c.getHeight();
    for (const char* name : {"PXB", "PXE", "PXC", "PYB", "PYE", "PYC", "FILL"})
        shared.numericConstants.erase(name);
    const juce::Rectangle<float> area(0.0f, 0.0f, static_cast<float>(c.getWidth()),
                                      static_cast<float>(c.getHeight()));
    ExpandControlNodesWithCallback(
        graphics, shared,
        [&c, &shared, area](Node* element)
        {
            const Attribute* titleAttribute = element->first_attribute("title");
            xml_tools::require_attribute(titleAttribute, SL_SOURCE_FILE, __LINE__, "title", "");
            const std::string title = ResolveConstantsAndTranslate(shared, TextOf(*titleAttribute));
            const Node* style = GetNodePredefinedStyle(shared, element);
            const std::string_view kind(element->name(), element->name_size());
            std::unique_ptr<IDrawable> drawable;
            if (kind == "drawable")
                drawable = std::make_unique<CvDrawable>(title);
            else if (kind == "line")
                drawable = std::make_unique<DrawableLine>(title);
            else if (kind == "drawable-image")
                drawable = std::make_unique<DrawableImage>(title);
            else
                throw CException("Unknown drawable type : " + std::string(kind) + " for drawable " + title,
                                 SL_SOURCE_FILE, __LINE__);
            drawable->SetBounds(area);
            drawable->InitFromXML(element, style, shared, "", true);
            c.AddExtraDrawable(std::move(drawable));
        },
        RegisterLoopMacros);
}

} // namespace

void SmartComponent::GetSmartComponentAttribute(const void* nodePointer, SmartComponent& c, SShared& shared)
{
    const auto* node = static_cast<const Node*>(nodePointer);
    const Node* style = GetPredefinedStyle(shared, node->first_attribute("predefined-style"));
    const ElementReader reader(node, style, shared);
    SmartComponentPlacement placement(c, shared, node, style);

    placement.SetParentConstants();
    ReadCustomStates(c, reader);
    ReadFlexItem(c, reader);
    placement.ReadNaturalSize(ReadBackgroundImage(c, reader));
    placement.ReadPositionAndSize();
    ReadFlags(c, reader);
    placement.CheckAndApply();
    ReadDrawables(c, reader);
    placement.ReadExcludedRegion();
    placement.ReadPaintingExtension();
    ReadMouse(c, reader);
    ReadImagesAndColours(c, reader);
    ReadBehaviour(c, reader);
    ReadTextFitting(c, reader);
    ReadPopupPosition(c, reader);
    ReadLookAndFeel(c, reader);
    if (auto effects = ComponentFXStack::CreateFromXML(&c, node, style, shared))
        c.GetFXStack() = std::move(effects);
    c.SetWidgetAttributes(node, style, shared);
    FixPointerResetFlag(shared.mode == SShared::kPointerResetMode);
    shared.numericConstants.erase("THIS_W");
    shared.numericConstants.erase("THIS_H");
    ReadExtraDrawables(c, reader);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

// The attribute table "smartcomponent": every attribute generic code reads or sets by name on any
// smart component. It starts from the skin's table, adds the hover and disabled skins under
// "hover-" and "disable-", then the component's own attributes, which win over the skin's.

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using SC = SmartComponent;
using AlignSelf = juce::FlexItem::AlignSelf;

constexpr juce::uint32 kNoColour = SmartComponent::kNoColour;

// An int member read and written as it is, without repaint or layout.
template <int SC::*Member> void DefPlainInt(AttributesMap& map, std::string_view name, int defaultValue)
{
    map.DefWrapped<SC, int>(
        name, [](const SC& c) { return c.*Member; }, [](SC& c, int v) { c.*Member = v; }, defaultValue);
}

} // namespace

const AttributesMap& SmartComponent::GetAttributesMap() const
{
    static const AttributesMap map = [skinMap = &CvDrawable::GetAttributesMap()]
    {
        AttributesMap m("smartcomponent", *skinMap);
        m.DefSubMap<SC, CvDrawable>("hover-", &SC::hoverDrawable, *skinMap)
            .DefSubMap<SC, CvDrawable>("disable-", &SC::disabledDrawable, *skinMap);

        m.DefWrapped<SC, std::string>(
            "title", [](const SC& c) -> const std::string& { return c.GetTitle(); },
            [](SC& c, const std::string& title)
            {
                c.SetTitle(title);
                c.setName(juce::String(title));
            },
            "");
        m.DefineOrGet("title").flags = AttributeFlags::NotCopied;
        m.DefWrapped<SC, int>(
             "x", [](const SC& c) { return c.getX(); },
             [](SC& c, int x) { c.setTopLeftPosition(x, c.getY()); }, 0)
            .DefWrapped<SC, int>(
                "y", [](const SC& c) { return c.getY(); },
                [](SC& c, int y) { c.setTopLeftPosition(c.getX(), y); }, 0)
            .DefWrapped<SC, int>(
                "w", [](const SC& c) { return c.getWidth(); }, &SC::SetWidth, 0)
            .DefWrapped<SC, int>(
                "h", [](const SC& c) { return c.getHeight(); }, &SC::SetHeight, 0)
            .DefImage<SC>("bg-image")
            .DefImage<SC>("bg-image-hover")
            .DefImage<SC>("disable-bg-image")
            .DefReadWrite<SC, float, float>("bg-image-margin-x", &SC::bgImageMarginX, 0.0f)
            .DefReadWrite<SC, float, float>("bg-image-margin-y", &SC::bgImageMarginY, 0.0f)
            .DefReadWrite<SC, bool, bool>("bg-image-corners", &SC::bgImageCorners, false)
            .DefWrapped<SC, juce::Colour>(
                "hover-color", [](const SC& c) { return c.hoverDrawable.GetBackground().GetColour(); },
                [](SC& c, juce::Colour colour)
                {
                    if (colour.getARGB() == kNoColour)
                        c.hoverDrawable.GetBackground().ClearColour();
                    else
                        c.hoverDrawable.GetBackground().SetColour(colour);
                    c.SetRepaintsOnMouseActivity(colour.getARGB() != kNoColour);
                },
                juce::Colour(kNoColour))
            .DefWrapped<SC, bool>(
                "disable", [](const SC& c) { return !c.isEnabled(); },
                [](SC& c, bool v) { c.setEnabled(!v); }, false)
            .DefReadWrite<SC, std::string, const char*>("tooltip", &SC::tooltip, "")
            .DefReadWrite<SC, bool, bool>("react-to-mouse-when-disabled", &SC::reactToMouseWhenDisabled,
                                          false)
            .DefWrapped<SC, juce::Colour>(
                "bg-disable-color",
                [](const SC& c) { return c.disabledDrawable.GetBackground().GetColour(); },
                [](SC& c, juce::Colour colour) { c.disabledDrawable.GetBackground().SetColour(colour); },
                juce::Colour(kNoColour))
            .DefWrapped<SC, juce::Colour>(
                "text-disable-color", [](const SC& c) { return c.disabledDrawable.GetTextColour(); },
                [](SC& c, juce::Colour colour) { c.disabledDrawable.SetTextColour(colour); },
                juce::Colour(kNoColour))
            .DefWrapped<SC, juce::Colour>(
                "border-disable-color",
                [](const SC& c) { return c.disabledDrawable.GetBorder().GetColour(); },
                [](SC& c, juce::Colour colour) { c.disabledDrawable.GetBorder().SetColour(colour); },
                juce::Colour(kNoColour))
            .DefWrapped<SC, std::string>("url", &SC::GetURL, &SC::SetURL, "")
            .DefReadWrite<SC, int, int>("tooltip-delay-ms", &SC::tooltipDelayMs, 350)
            .DefReadWrite<SC, bool, bool>("check-bounds", &SC::checkBounds, true)
            .DefWrapped<SC, bool>("should-save-bounds", &SC::ShouldSaveBounds, &SC::SetShouldSaveBounds, true)
            .DefWrapped<SC, bool>(
                "alpha-hit-test", [](const SC& c) { return !c.skipAlphaHitTest; },
                [](SC& c, bool v) { c.skipAlphaHitTest = !v; }, true)
            .DefReadWrite<SC, float, float>("alpha-hit-test-threshold", &SC::alphaHitTestThreshold,
                                            64.0f / 255.0f)
            .DefWrapped<SC, bool>(
                "intercept-mouse",
                [](const SC& c)
                {
                    bool self = false;
                    bool children = false;
                    c.getInterceptsMouseClicks(self, children);
                    return self;
                },
                [](SC& c, bool v)
                {
                    bool self = false;
                    bool children = false;
                    c.getInterceptsMouseClicks(self, children);
                    c.setInterceptsMouseClicks(v, children);
                },
                true)
            .DefWrapped<SC, bool>(
                "allow-click-on-children",
                [](const SC& c)
                {
                    bool self = false;
                    bool children = false;
                    c.getInterceptsMouseClicks(self, children);
                    return children;
                },
                [](SC& c, bool v)
                {
                    bool self = false;
                    bool children = false;
                    c.getInterceptsMouseClicks(self, children);
                    c.setInterceptsMouseClicks(self, v);
                },
                false)
            .DefWrapped<SC, bool>(
                "hide", [](const SC& c) { return !c.isVisible(); }, &SC::SetHiddenFromValue, false)
            .DefWrapped<SC, bool>(
                "is-resizing", [](const SC& c) { return c.childLayoutMode != NotResized; },
                [](SC& c, bool v) { c.childLayoutMode = v ? Proportional : NotResized; }, true)
            .DefWrapped<SC, bool>(
                "using-scale", [](const SC& c) { return c.childLayoutMode == ByScale; },
                [](SC& c, bool v)
                {
                    if (v)
                        c.childLayoutMode = ByScale;
                },
                false)
            .DefWrapped<SC, bool>(
                "using-desktop-scale", [](const SC& c) { return c.childLayoutMode == ByDesktopScale; },
                [](SC& c, bool v)
                {
                    if (v)
                        c.childLayoutMode = ByDesktopScale;
                },
                false)
            .DefWrapped<SC, bool>(
                "save-buffer-to-image", [](const SC& c) { return c.getCachedComponentImage() != nullptr; },
                [](SC& c, bool v) { c.setBufferedToImage(v); }, false)
            .DefWrapped<SC, bool>(
                "is-opaque", [](const SC& c) { return c.isOpaque(); }, [](SC& c, bool v) { c.setOpaque(v); },
                false)
            .DefWrapped<SC, bool>(
                "fit-height-to-text", [](const SC& c) { return c.fitHeightToText; },
                [](SC& c, bool v)
                {
                    c.fitHeightToText = v;
                    if (v)
                        c.fitWidthToText = false;
                },
                false)
            .DefWrapped<SC, bool>(
                "fit-width-to-text", [](const SC& c) { return c.fitWidthToText; },
                [](SC& c, bool v)
                {
                    c.fitWidthToText = v;
                    if (v)
                        c.fitHeightToText = false;
                },
                false)
            .DefReadWrite<SC, int, int>("padding-for-fit-to-text", &SC::paddingForFitToText, 0);
        DefPlainInt<&SC::flexGrow>(m, "flex", -1);
        DefPlainInt<&SC::flexOrder>(m, "flex-order", 0);
        DefPlainInt<&SC::flexMarginLeft>(m, "flex-margin-left", 0);
        DefPlainInt<&SC::flexMarginRight>(m, "flex-margin-right", 0);
        DefPlainInt<&SC::flexMarginTop>(m, "flex-margin-top", 0);
        DefPlainInt<&SC::flexMarginBottom>(m, "flex-margin-bottom", 0);
        DefPlainInt<&SC::minWidth>(m, "min-width", 0);
        DefPlainInt<&SC::maxWidth>(m, "max-width", -1);
        DefPlainInt<&SC::minHeight>(m, "min-height", 0);
        DefPlainInt<&SC::maxHeight>(m, "max-height", -1);
        m.DefWrapped<SC, AlignSelf>(
             "align-self", [](const SC& c) { return static_cast<AlignSelf>(c.flexAlignSelf); },
             [](SC& c, AlignSelf v) { c.flexAlignSelf = static_cast<int>(v); }, AlignSelf::autoAlign)
            .DefWrapped<SC, bool>(
                "force-scale-resize", [](const SC& c) { return c.forceScaleResize; },
                [](SC& c, bool v) { c.forceScaleResize = v; }, true)
            .DefWrapped<SC, bool>(
                "bring-to-front-on-click", [](const SC& c) { return c.isBroughtToFrontOnMouseClick(); },
                [](SC& c, bool v) { c.setBroughtToFrontOnMouseClick(v); }, false)
            .DefWrapped<SC, bool>(
                "juceRepaintOnMouseActivity", [](const SC& c) { return c.RepaintsOnMouseActivity(); },
                [](SC& c, bool v) { c.SetRepaintsOnMouseActivity(v); }, false);
        return m;
    }();
    return map;
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

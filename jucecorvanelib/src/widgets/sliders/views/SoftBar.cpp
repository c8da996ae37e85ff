#include "jucecorvanelib/src/widgets/sliders/views/SoftBar.h"

#include "basictools/CException.h"
#include "basictools/stlutils/StringUtils.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/views/SoftBar";

// Pixel counts and margins become proportions of the size; proportions stay.
float Normalise(float value, float size)
{
    const float d = value < 0.0f ? value + size : value;
    if (value < 0.0f || d > 1.0f)
        return d > 1.0f && size > 0.0f ? d / size : d;
    return value;
}

std::string OffsetText(const ShadowEffect& shadow)
{
    return std::to_string(shadow.offset.x) + "," + std::to_string(shadow.offset.y);
}

void SetOffsetText(ShadowEffect& shadow, const std::string& text)
{
    if (text.empty())
    {
        shadow.offset = {};
        return;
    }
    std::vector<std::string> parts;
    stlutils::split(text, parts, ",");
    const auto number = [&parts](std::size_t i)
    { return i < parts.size() ? XMLUtils::Detail::Convert<int>(XMLUtils::Evaluate(parts[i], nullptr)) : 0; };
    shadow.offset = {number(0), number(1)};
}

template <ShadowEffect SoftBar::*Member> void AddShadowEntries(AttributesMap& m, const std::string& prefix)
{
    m.DefWrapped<SoftBar, bool>(
        prefix + "shadow", [](const SoftBar& b) { return (b.*Member).enabled; },
        [](SoftBar& b, bool v) { (b.*Member).enabled = v; }, false);
    m.DefWrapped<SoftBar, juce::Colour>(
        prefix + "shadow-color", [](const SoftBar& b) { return (b.*Member).colour; },
        [](SoftBar& b, juce::Colour v) { (b.*Member).colour = v; }, juce::Colour(0xFF000000u));
    m.DefWrapped<SoftBar, float>(
        prefix + "shadow-radius", [](const SoftBar& b) { return (b.*Member).radius; },
        [](SoftBar& b, float v) { (b.*Member).radius = v; }, 0.0f);
    m.DefWrapped<SoftBar, std::string>(
        prefix + "shadow-offset", [](const SoftBar& b) { return OffsetText(b.*Member); },
        [](SoftBar& b, const std::string& v) { SetOffsetText(b.*Member, v); }, std::string());
}

} // namespace

SoftBar::SoftBar(const std::string& name, const ISliderAttribute& settings,
                 IParameterControllerGenerator* generator, const std::vector<std::uint32_t>* paramIds)
    : ISlider(name, settings, generator, paramIds)
{
    innerShadow.inner = true;
}

SoftBar::~SoftBar() = default;

SoftBar::ShadowPosition SoftBar::ParseShadowPosition(const std::string& text, const std::string& element)
{
    if (text == "all")
        return ShadowAll;
    if (text == "foreground")
        return ShadowForeground;
    if (text == "background")
        return ShadowBackground;
    throw CException(element + ": unknown shadow position : '" + text + "'", kSourceUnit, __LINE__);
}

void SoftBar::SetSpecificAttributes(const xml_tools::Node* node, SShared& shared)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    const auto integer = [&](const char* name)
    { return XMLUtils::GetEvaluatedAttribute<int>(name, node, style, 0, constants); };
    const auto number = [&](const char* name, float current)
    { return XMLUtils::GetEvaluatedAttribute<float>(name, node, style, current, constants, kMaxFloat); };
    const auto boolean = [&](const char* name, bool current)
    { return XMLUtils::GetBoolAttribute(name, node, style, current, constants); };
    const auto colour = [&](const char* name, juce::Colour current)
    {
        const auto* attribute = XMLUtils::GetAttribute(name, node, style);
        return attribute != nullptr ? CvColour::GetColourFromAttribute(attribute, shared) : current;
    };
    const std::string element(node->name(), node->name_size());

    const auto checkPair = [&](const char* inner, const char* margin, float& member)
    {
        const int size = integer(inner);
        const int marginSize = integer(margin);
        if (size != 0 && marginSize != 0)
            throw CException(std::string("Can't have both ") + inner + " and " + margin + " for slider " +
                                 GetTitle(),
                             kSourceUnit, __LINE__);
        if (size != 0)
            member = static_cast<float>(size);
        else if (marginSize != 0)
            member = -static_cast<float>(marginSize);
    };
    checkPair("inner-width", "margin-width", innerWidth);
    checkPair("inner-height", "margin-height", innerHeight);
    markerSize = number("marker-size", 1.0f);
    mainParamHandleSize = number("main-param-handle-size", 0.0f);
    spanThickness = number("span-thickness", 1.0f);
    spanGap = number("span-gap", 0.0f);
    bipolar = boolean("bipolar", false);
    bipolarEqualThickness = boolean("bipolar-equal-thickness", false);
    fullPosition = boolean("full-position", true);
    innerRizovi = boolean("inner-center", false);
    rizoviThickness = number("rizovi-thickness", 1.0f);
    barHoverColour = colour("bar-hover-color", barHoverColour);
    rizoviColour = colour("rizovi-color", rizoviColour);
    borderHoverColour = colour("border-hover-color", borderHoverColour);
    hoverBehavior = XMLUtils::GetEvaluatedAttribute<int>("hover-behavior", node, style, 0, constants);
    reverseBarDrawing = boolean("reverse-bar-drawing", false);
    innerShadowPosition = ParseShadowPosition(
        XMLUtils::GetResolvedAttribute(shared, "bar-inner-shadow-position", node, style).value_or("all"),
        element);
    dropShadowPosition = ParseShadowPosition(
        XMLUtils::GetResolvedAttribute(shared, "bar-drop-shadow-position", node, style).value_or("all"),
        element);
    innerShadow.ReadAttributes(node, style, shared, "bar-inner-");
    innerShadow.inner = true;
    dropShadow.ReadAttributes(node, style, shared, "bar-drop-");
    dropShadow.inner = false;
    attributeContext = &shared;
}

const AttributesMap& SoftBar::GetAttributesMap() const
{
    static const AttributesMap map = [base = &ISlider::GetAttributesMap()]
    {
        using B = SoftBar;
        AttributesMap m("softbar", *base);
        m.DefReadWrite<B, float>("inner-width", &B::innerWidth, 1.0f)
            .DefReadWrite<B, float>("inner-height", &B::innerHeight, 1.0f)
            .DefReadWrite<B, bool>("bipolar", &B::bipolar, false)
            .DefReadWrite<B, bool>("bipolar-equal-thickness", &B::bipolarEqualThickness, false)
            .DefReadWrite<B, juce::Colour>("bar-hover-color", &B::barHoverColour, juce::Colour(kNoColour))
            .DefReadWrite<B, juce::Colour>("rizovi-color", &B::rizoviColour, juce::Colour(kNoColour))
            .DefReadWrite<B, bool>("inner-center", &B::innerRizovi, false)
            .DefReadWrite<B, float>("rizovi-thickness", &B::rizoviThickness, 1.0f)
            .DefReadWrite<B, bool>("full-position", &B::fullPosition, true)
            .DefReadWrite<B, float>("span-thickness", &B::spanThickness, 1.0f)
            .DefReadWrite<B, juce::Colour>("border-hover-color", &B::borderHoverColour,
                                           juce::Colour(kNoColour))
            .DefReadWrite<B, int>("hover-behavior", &B::hoverBehavior, 0)
            .DefReadWrite<B, bool>("reverse-bar-drawing", &B::reverseBarDrawing, false);
        for (const char* name : {"bar-inner-shadow-position", "bar-drop-shadow-position"})
        {
            const bool inner = std::string(name) == "bar-inner-shadow-position";
            m.DefWrapped<B, int>(
                name,
                [inner](const B& b)
                { return static_cast<int>(inner ? b.innerShadowPosition : b.dropShadowPosition); },
                [inner](B& b, int v)
                {
                    auto& member = inner ? b.innerShadowPosition : b.dropShadowPosition;
                    if (static_cast<int>(member) == v)
                        return;
                    member = static_cast<ShadowPosition>(v);
                    b.repaint();
                },
                0);
            m.DefineOrGet(name).parser =
                AttributesMap::WrapParser([](const std::string& text, const std::string& element)
                                          { return static_cast<int>(ParseShadowPosition(text, element)); });
        }
        AddShadowEntries<&B::dropShadow>(m, "bar-drop-");
        AddShadowEntries<&B::innerShadow>(m, "bar-inner-");
        return m;
    }();
    return map;
}

bool SoftBar::RegisterSlotImpl(const std::string& name)
{
    if (name == "SetRizoviColor" || name == "SetBorderHoverColor")
    {
        juce::Colour SoftBar::*member =
            name == "SetRizoviColor" ? &SoftBar::rizoviColour : &SoftBar::borderHoverColour;
        RegisterSlot<void(const std::string&)>(name, e_void_string,
                                               [this, member](const std::string& text)
                                               {
                                                   this->*member = ColourFromHexText(text);
                                                   repaint();
                                               });
        return true;
    }
    if (name == "ShowSpanOutline")
    {
        RegisterSlot<void(int)>(name, e_void_int,
                                [this](int value)
                                {
                                    showSpanOutline = value != 0;
                                    repaint();
                                });
        return true;
    }
    if (name == "SetForegroundGradientColor")
    {
        RegisterSlot<void(const std::string&)>(
            name, e_void_string, [this](const std::string& text) { SetForegroundGradientColours(text); });
        return true;
    }
    return ISlider::RegisterSlotImpl(name);
}

void SoftBar::SetForegroundGradientColours(const std::string& text)
{
    try
    {
        auto stops = Gradient::ParseColors(text, attributeContext);
        // The layer's own gradient starts as a copy of the one it inherits.
        GetCurrentDrawable().GetForeground().GetGradientForWrite().colours = std::move(stops);
        repaint();
    }
    catch (const std::exception& error)
    {
        WriteLog("gui", ELogLevel::Error, "Error on parsing gradient color ", text, " : ", error.what());
    }
}

void SoftBar::UpdateAfterChildrenLoading()
{
    ISlider::UpdateAfterChildrenLoading();
    innerWidth = Normalise(innerWidth, static_cast<float>(getWidth()));
    innerHeight = Normalise(innerHeight, static_cast<float>(getHeight()));
}

juce::Rectangle<float> SoftBar::InnerRectangle() const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const float iw = w * innerWidth;
    const float ih = h * innerHeight;
    return {(w - iw) / 2.0f, (h - ih) / 2.0f, iw, ih};
}

float SoftBar::CornerSize() const
{
    return GetCurrentDrawable().GetRoundedCornersSize();
}

juce::Rectangle<float> SoftBar::GetThumbBounds(float p, float t) const
{
    if (fullPosition)
        return ISlider::GetThumbBounds(p, t);
    const auto r = InnerRectangle();
    if (dragDirection == Horizontal)
        return {r.getX() + (r.getWidth() - t) * p, r.getY(), t, r.getHeight()};
    if (dragDirection == Vertical)
        return {r.getX(), r.getY() + (r.getHeight() - t) * (1.0f - p), r.getWidth(), t};
    return {};
}

bool SoftBar::HandleMouseEvent(int, const juce::MouseEvent&, std::uint32_t* paramId)
{
    if (hoverZone == 1 && paramId != nullptr && HasControllers())
        *paramId = CurrentParamId();
    return false;
}

void SoftBar::mouseMove(const juce::MouseEvent& e)
{
    ISlider::mouseMove(e);
    if (!HasControllers())
        return;
    const std::uint32_t a = CurrentParamId();
    std::uint32_t b = a;
    const int savedZone = hoverZone;
    hoverZone = 0;
    HandleMouseEvent(kMouseMove, e, &b);
    hoverZone = savedZone;
    int zone = 0;
    std::uint32_t hovered = a;
    const juce::Point<float> at = e.getEventRelativeTo(this).position;
    if (b == a)
    {
        const juce::Rectangle<int> inner = InnerRectangle().getSmallestIntegerContainer();
        zone = inner.contains(at.toInt()) ? 1 : 0;
    }
    else if (mainParamHandleSize <= 0.0f)
    {
        zone = 2;
        hovered = b;
    }
    else
    {
        const juce::Rectangle<float> handle =
            GetThumbBounds(PositionOf(a), mainParamHandleSize * GetUIScale());
        const bool inside = at.x >= handle.getX() && at.y >= handle.getY() && at.x < handle.getRight() &&
                            at.y < handle.getBottom();
        zone = inside ? 1 : 2;
        hovered = inside ? a : b;
    }
    hookParamId = hovered;
    if (zone != hoverZone)
    {
        hoverZone = zone;
        const bool resize = zone == 2 && Reacts();
        setMouseCursor(resize ? (dragDirection == Horizontal ? juce::MouseCursor::LeftRightResizeCursor
                                                             : juce::MouseCursor::UpDownResizeCursor)
                              : juce::MouseCursor::NormalCursor);
        repaint();
    }
}

void SoftBar::mouseExit(const juce::MouseEvent& e)
{
    if (Reacts())
    {
        if (hoverAnimation && !dragging)
        {
            GetHoverTimer().stopTimer();
            GetHoverTimer().directionIn = false;
            GetHoverTimer().startTimer(20);
        }
        dragging = false;
        SmartComponent::mouseExit(e);
        HandleMouseEvent(kMouseEnterExit, e, &hookParamId);
    }
    hoverZone = 0;
    setMouseCursor(juce::MouseCursor::NormalCursor);
    repaint();
}

} // namespace Corvane::JuceCorvaneLib

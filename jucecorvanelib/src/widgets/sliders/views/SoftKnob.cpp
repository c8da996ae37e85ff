#include "jucecorvanelib/src/widgets/sliders/views/SoftKnob.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/CvFont.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{

constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/views/SoftKnob";

bool IsSet(juce::Colour colour)
{
    return colour.getARGB() != SmartComponent::kNoColour;
}

juce::Font IconFont()
{
    return CSingleton<CvFont>::getInstance()->GetFont("Corvane.ttf");
}

} // namespace

SoftKnob::SoftKnob(const std::string& name, const ISliderAttribute& settings,
                   IParameterControllerGenerator* generator, const std::vector<std::uint32_t>* paramIds)
    : ISlider(name, settings, generator, paramIds)
{
    ringInnerShadow.inner = true;
}

SoftKnob::~SoftKnob() = default;

SoftKnob::RizoviShadowPosition SoftKnob::ParseRizoviPosition(const std::string& text,
                                                             const std::string& component)
{
    if (text == "under-everything")
        return UnderEverything;
    if (text == "over-outlines")
        return OverOutlines;
    if (text == "over-outlines-ring")
        return OverOutlinesRing;
    throw CException(component + ": unknown center-shadow-position : '" + text + "'", kSourceUnit, __LINE__);
}

SoftKnob::RingShadowPosition SoftKnob::ParseRingShadowPosition(const std::string& text,
                                                               const std::string& component)
{
    if (text == "all")
        return RingShadowAll;
    if (text == "foreground")
        return RingShadowForeground;
    if (text == "background")
        return RingShadowBackground;
    throw CException(component + ": unknown ring shadow position : '" + text + "'", kSourceUnit, __LINE__);
}

void SoftKnob::UpdateRizoviShown()
{
    rizoviShown = IsSet(rizoviColour) || IsSet(rizoviHoverColour) || IsSet(rizoviValueColour);
}

void SoftKnob::SetSpecificAttributes(const xml_tools::Node* node, SShared& shared)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    const auto number = [&](const char* name, float current)
    { return XMLUtils::GetEvaluatedAttribute<float>(name, node, style, current, constants, kMaxFloat); };
    const auto boolean = [&](const char* name, bool current)
    { return XMLUtils::GetBoolAttribute(name, node, style, current, constants); };
    const auto colour = [&](const char* name, juce::Colour current)
    {
        const auto* attribute = XMLUtils::GetAttribute(name, node, style);
        return attribute != nullptr ? CvColour::GetColourFromAttribute(attribute, shared) : current;
    };
    const auto text = [&](const char* name)
    { return XMLUtils::GetResolvedAttribute(shared, name, node, style); };
    const std::string element(node->name(), node->name_size());
    const std::string& component = GetTitle();

    angle = number("angle", 2.670354f);
    leftAngle = number("left-angle", angle);
    radiusFactor = number("radius", 1.0f);
    hoverRadiusFactor = number("hover-radius", radiusFactor);
    ringThickness = number("ring-thickness", 0.4f);
    if (Gradient::HasAttributes(node, style, "ring-"))
        ringGradient.InitFromXML(node, style, shared, component, "ring-");
    ringGradientFit = boolean("ring-gradient-fit", true);
    ringRoundedCorners = boolean("ring-rounded-corners", false);
    ringDiscrete = boolean("ring-discrete", false);
    ringDiscreteValueCount =
        XMLUtils::GetEvaluatedAttribute<int>("ring-discrete-nb-values", node, style, 0, constants);
    ringDiscreteDotSize = number("ring-discrete-values-radius", 10.0f);
    ringOutlineThickness = number("ring-outline-thickness", 0.0f);
    ringOutline3D = boolean("ring-outline-3D", false);
    ringOutlineColour = colour("ring-outline-color", juce::Colour(0xFF808080u));
    ringHoverColour = colour("ring-hover-color", juce::Colour(kNoColour));
    hoverRingThickness = number("hover-ring-thickness", ringThickness);
    innerRingThickness = number("inner-ring-thickness", 0.133f);
    bipolar = boolean("bipolar", false);
    reverseRingDrawing = boolean("reverse-ring-drawing", false);
    if (bipolar && reverseRingDrawing)
        throw CException(element + ": bipolar and reverse-ring-drawing can't be used at the same time.",
                         kSourceUnit, __LINE__);
    showSpanOutline = boolean("show-span-outline", false);
    spanGlow = number("span-glow", 0.0f);
    spanHoverGlow = number("span-hover-glow", spanGlow);
    valueMarkerWidth = number("value-marker-width", 0.03f);
    valueMarkerRounded = boolean("value-marker-rounded", false);
    backgroundSpanMin = number("background-value-span-min", 0.0f);
    backgroundSpanMax = number("background-value-span-max", 1.0f);
    if (!(backgroundSpanMin >= 0.0f && backgroundSpanMin < 1.0f))
        throw CException(element + ": value of background-value-span-min should be in [0;1[", kSourceUnit,
                         __LINE__);
    if (!(backgroundSpanMax > 0.0f && backgroundSpanMax <= 1.0f))
        throw CException(element + ": value of background-value-span-max should be in ]0;1]", kSourceUnit,
                         __LINE__);
    if (backgroundSpanMin >= backgroundSpanMax)
        throw CException(element +
                             ": value of background-value-span-min should be strictly less than value of "
                             "background-value-span-max",
                         kSourceUnit, __LINE__);
    if (ringOutline3D && (backgroundSpanMin != 0.0f || backgroundSpanMax != 1.0f))
        throw CException(element + ": ring-outline-3D can't be used with background-value-span-min or "
                                   "background-value-span-max",
                         kSourceUnit, __LINE__);
    rizoviColour = colour("rizovi-color", juce::Colour(kNoColour));
    rizoviGradientEnabled = boolean("rizovi-gradient", false);
    if (Gradient::HasAttributes(node, style, "rizovi-"))
        rizoviGradient.InitFromXML(node, style, shared, component, "rizovi-");
    rizoviHoverColour = colour("rizovi-hover-color", juce::Colour(kNoColour));
    if (!IsSet(rizoviHoverColour))
        rizoviHoverColour = rizoviColour;
    rizoviValueColour = colour("rizovi-value-color", juce::Colour(kNoColour));
    rizoviValueMinColour = colour("rizovi-value-min-color", rizoviValueColour);
    rizoviValueMaxColour = colour("rizovi-value-max-color", rizoviValueColour);
    rizoviValueThickness = number("rizovi-value-thickness", 0.2f);
    rizoviValueWidth = number("rizovi-value-width", 0.6f);
    rizoviValueStart = number("rizovi-value-start", 0.0f);
    rizoviTextDisplay = boolean("rizovi-text-display", false);
    rizoviTextShowsValue = boolean("rizovi-text-display-value", false);
    rizoviTextUnitDisplay = boolean("rizovi-text-value-unit-display", false);
    rizoviTextValueMapping = boolean("rizovi-text-value-display-mapping", true);
    rizoviTextAutoRotate = boolean("rizovi-text-auto-rotate", false);
    rizoviTextSize = number("rizovi-text-size", 20.0f);
    rizoviTextColour = colour("rizovi-text-color", juce::Colour(0xFFFFFFFFu));
    rizoviTextFont =
        CSingleton<CvFont>::getInstance()->GetFont(text("rizovi-text-font").value_or("Corvane.ttf"));
    rizoviText = text("rizovi-text").value_or("");
    rizoviValueAsIcon = boolean("rizovi-value-display-as-icon", false);
    if (const auto* attribute = XMLUtils::GetAttribute("rizovi-value-icon-color", node, style))
    {
        rizoviValueIconColour = CvColour::GetColourFromAttribute(attribute, shared);
        rizoviValueIconFont = IconFont();
    }
    rizoviValueIconText = text("rizovi-value-icon-text").value_or("");
    rizoviValueIconSize = number("rizovi-value-icon-size", 20.0f);
    rizoviValueIconPosition = number("rizovi-value-icon-position", 1.0f);
    hitTestRadius = number("hittest-radius", 0.0f);
    roundedRizoviValue = boolean("rounded-center-value", false);
    rizoviSize = number("rizovi-size", 0.0f);
    hoverRizoviSize = number("hover-center-size", rizoviSize);
    UpdateRizoviShown();
    // The centre and the ring band together fill 94% of the radius when one of them is left out.
    const auto fillRadius = [](float& size, float& thickness)
    {
        if (size == 0.0f)
        {
            if (thickness == 0.0f)
                thickness = 0.4f;
            size = 0.94f - thickness;
        }
        else if (thickness == 0.0f)
        {
            thickness = 0.94f - size;
        }
    };
    fillRadius(rizoviSize, ringThickness);
    fillRadius(hoverRizoviSize, hoverRingThickness);

    const auto readOutline = [&](Outline& o, const std::string& prefix, bool gradientDefault)
    {
        o.thickness = number(prefix.c_str(), 0.0f);
        o.contrast = number((prefix + "-contrast").c_str(), 0.1f);
        o.gradient = boolean((prefix + "-gradient").c_str(), gradientDefault);
        o.followsValue = boolean((prefix + "-gradient-follow-value").c_str(), false);
        o.gradientSize = number((prefix + "-gradient-size").c_str(), 1.0f);
        o.gradientAngle = number((prefix + "-gradient-angle").c_str(), 0.0f);
        o.startColour = colour((prefix + "-gradient-start-color").c_str(), juce::Colour(kNoColour));
        o.endColour = colour((prefix + "-gradient-end-color").c_str(), juce::Colour(kNoColour));
        o.colour = colour((prefix + "-color").c_str(), juce::Colour(kNoColour));
        o.hoverColour =
            colour((prefix + "-hover-color").c_str(), gradientDefault ? o.colour : juce::Colour(kNoColour));
    };
    readOutline(outline, "rizovi-outline", true);
    readOutline(outerOutline, "rizovi-outer-outline", false);
    readOutline(extraOutline, "rizovi-extra-outline", false);

    rizoviShadow = boolean("rizovi-shadow", false);
    rizoviHoverShadow = boolean("rizovi-hover-shadow", rizoviShadow);
    rizoviShadowPosition =
        ParseRizoviPosition(text("rizovi-shadow-position").value_or("under-everything"), component);
    rizoviPosition = ParseRizoviPosition(text("rizovi-position").value_or("over-outlines-ring"), component);
    shadowColour = colour("shadow-color", juce::Colour(0x90000000u));
    shadowOffsetXFactor = number("shadow-offset-x-factor", 4.0f);
    shadowOffsetYFactor = number("shadow-offset-y-factor", 4.0f);
    rizoviShadowSize = number("rizovi-shadow-size", 0.0f);
    shadowHoverColour = colour("shadow-hover-color", shadowColour);
    borderHoverColour = colour("border-hover-color", juce::Colour(kNoColour));
    hoverColourOnRing = boolean("hover-color-on-ring", true);
    maxAngleColour = colour("max-angle-color", juce::Colour(kNoColour));
    bipolarSideOpacity = number("bipolar-side-opacity", 1.0f);
    rizoviNoise = boolean("rizovi-noise", false);
    if (rizoviNoise)
    {
        const auto* texture = XMLUtils::GetAttribute("rizovi-noise-texture", node, style);
        xml_tools::require_attribute(texture, kSourceUnit, __LINE__, "rizovi-noise-texture", "");
        SetImagePath("rizovi-noise-texture", *text("rizovi-noise-texture"), false);
        rizoviNoiseAlpha = number("rizovi-noise-alpha", 1.0f);
    }
    featuresInterceptRizovi = boolean("features-intercept-center", false);
    ringInnerShadowPosition =
        ParseRingShadowPosition(text("ring-inner-shadow-position").value_or("all"), component);
    ringDropShadowPosition =
        ParseRingShadowPosition(text("ring-drop-shadow-position").value_or("all"), component);
    ringInnerShadow.ReadAttributes(node, style, shared, "ring-inner-");
    ringInnerShadow.inner = true;
    ringDropShadow.ReadAttributes(node, style, shared, "ring-drop-");
    rizoviValueDropShadow.ReadAttributes(node, style, shared, "rizovi-value-drop-");
}

const AttributesMap& SoftKnob::GetAttributesMap() const
{
    static const AttributesMap map = [base = &ISlider::GetAttributesMap()]
    {
        using K = SoftKnob;
        AttributesMap m("softknob", *base);
        m.DefReadWrite<K, float>("angle", &K::angle, 2.670354f)
            .DefReadWrite<K, float>("radius", &K::radiusFactor, 1.0f)
            .DefReadWrite<K, float>("ring-thickness", &K::ringThickness, 0.4f)
            .DefReadWrite<K, bool>("ring-rounded-corners", &K::ringRoundedCorners, false)
            .DefReadWrite<K, bool>("ring-discrete", &K::ringDiscrete, false)
            .DefReadWrite<K, int>("ring-discrete-nb-values", &K::ringDiscreteValueCount, 0)
            .DefReadWrite<K, float>("ring-discrete-values-radius", &K::ringDiscreteDotSize, 10.0f)
            .DefReadWrite<K, float>("ring-outline-thickness", &K::ringOutlineThickness, 0.0f)
            .DefReadWrite<K, bool>("ring-outline-3D", &K::ringOutline3D, false)
            .DefReadWrite<K, juce::Colour>("ring-outline-color", &K::ringOutlineColour,
                                           juce::Colour(0xFF808080u))
            .DefReadWrite<K, float>("inner-ring-thickness", &K::innerRingThickness, 0.133f)
            .DefReadWrite<K, bool>("show-span-outline", &K::showSpanOutline, false)
            .DefReadWrite<K, float>("span-glow", &K::spanGlow, 0.0f)
            .DefReadWrite<K, float>("span-hover-glow", &K::spanHoverGlow, 0.0f)
            .DefReadWrite<K, float>("value-marker-width", &K::valueMarkerWidth, 0.03f)
            .DefReadWrite<K, bool>("value-marker-rounded", &K::valueMarkerRounded, false)
            .DefReadWrite<K, bool>("bipolar", &K::bipolar, false)
            .DefReadWrite<K, float>("rizovi-size", &K::rizoviSize, 0.0f)
            .DefReadWrite<K, juce::Colour>("rizovi-value-min-color", &K::rizoviValueMinColour,
                                           juce::Colour(kNoColour))
            .DefReadWrite<K, bool>("rizovi-gradient", &K::rizoviGradientEnabled, false)
            .DefReadWrite<K, juce::Colour>("rizovi-value-max-color", &K::rizoviValueMaxColour,
                                           juce::Colour(kNoColour))
            .DefReadWrite<K, float>("rizovi-value-thickness", &K::rizoviValueThickness, 0.2f)
            .DefReadWrite<K, float>("rizovi-value-width", &K::rizoviValueWidth, 0.6f)
            .DefReadWrite<K, float>("rizovi-value-start", &K::rizoviValueStart, 0.0f)
            .DefReadWrite<K, bool>("rizovi-value-display-as-icon", &K::rizoviValueAsIcon, false)
            .DefReadWrite<K, std::string>("rizovi-value-icon-text", &K::rizoviValueIconText, "")
            .DefReadWrite<K, juce::Colour>("rizovi-value-icon-color", &K::rizoviValueIconColour,
                                           juce::Colour(kNoColour))
            .DefReadWrite<K, float>("rizovi-value-icon-position", &K::rizoviValueIconPosition, 1.0f)
            .DefReadWrite<K, bool>("rizovi-text-display", &K::rizoviTextDisplay, false)
            .DefReadWrite<K, bool>("rizovi-text-display-value", &K::rizoviTextShowsValue, false)
            .DefReadWrite<K, bool>("rizovi-text-value-unit-display", &K::rizoviTextUnitDisplay, false)
            .DefReadWrite<K, bool>("rizovi-text-value-display-mapping", &K::rizoviTextValueMapping, true)
            .DefReadWrite<K, bool>("rizovi-text-auto-rotate", &K::rizoviTextAutoRotate, false)
            .DefReadWrite<K, std::string>("rizovi-text", &K::rizoviText, "")
            .DefReadWrite<K, float>("rizovi-text-size", &K::rizoviTextSize, 20.0f)
            .DefReadWrite<K, juce::Colour>("rizovi-text-color", &K::rizoviTextColour,
                                           juce::Colour(0xFFFFFFFFu))
            .DefReadWrite<K, bool>("rounded-center-value", &K::roundedRizoviValue, false)
            .DefReadWrite<K, bool>("rizovi-shadow", &K::rizoviShadow, false)
            .DefReadWrite<K, bool>("rizovi-hover-shadow", &K::rizoviHoverShadow, false)
            .DefReadWrite<K, juce::Colour>("border-hover-color", &K::borderHoverColour,
                                           juce::Colour(kNoColour))
            .DefReadWrite<K, bool>("hover-color-on-ring", &K::hoverColourOnRing, true)
            .DefReadWrite<K, juce::Colour>("max-angle-color", &K::maxAngleColour, juce::Colour(kNoColour))
            .DefReadWrite<K, float>("bipolar-side-opacity", &K::bipolarSideOpacity, 1.0f)
            .DefReadWrite<K, juce::Colour>("shadow-color", &K::shadowColour, juce::Colour(0x90000000u))
            .DefReadWrite<K, float>("shadow-offset-x-factor", &K::shadowOffsetXFactor, 4.0f)
            .DefReadWrite<K, float>("shadow-offset-y-factor", &K::shadowOffsetYFactor, 4.0f)
            .DefReadWrite<K, juce::Colour>("shadow-hover-color", &K::shadowHoverColour,
                                           juce::Colour(0x90000000u));
        // The three colours that decide whether the disc shows recompute it, without a repaint.
        for (auto [name, member] :
             {std::pair<const char*, juce::Colour K::*>{"rizovi-color", &K::rizoviColour},
              {"rizovi-hover-color", &K::rizoviHoverColour},
              {"rizovi-value-color", &K::rizoviValueColour}})
        {
            m.DefWrapped<K, juce::Colour>(
                name, [member = member](const K& k) { return k.*member; },
                [member = member](K& k, juce::Colour c)
                {
                    k.*member = c;
                    k.UpdateRizoviShown();
                },
                juce::Colour(kNoColour));
        }
        const auto addPosition = [&m](const char* name, RizoviShadowPosition K::*member, int initial)
        {
            m.DefWrapped<K, int>(
                name, [member](const K& k) { return static_cast<int>(k.*member); },
                [member](K& k, int v)
                {
                    if (static_cast<int>(k.*member) == v)
                        return;
                    k.*member = static_cast<RizoviShadowPosition>(v);
                    k.RepaintPaintingBounds();
                },
                initial);
            m.DefineOrGet(name).parser =
                AttributesMap::WrapParser([](const std::string& text, const std::string& component)
                                          { return static_cast<int>(ParseRizoviPosition(text, component)); });
        };
        addPosition("rizovi-shadow-position", &K::rizoviShadowPosition, 0);
        addPosition("rizovi-position", &K::rizoviPosition, 2);
        const auto addRingPosition = [&m](const char* name, RingShadowPosition K::*member)
        {
            m.DefWrapped<K, int>(
                name, [member](const K& k) { return static_cast<int>(k.*member); },
                [member](K& k, int v)
                {
                    if (static_cast<int>(k.*member) == v)
                        return;
                    k.*member = static_cast<RingShadowPosition>(v);
                    k.RepaintPaintingBounds();
                },
                0);
            m.DefineOrGet(name).parser = AttributesMap::WrapParser(
                [](const std::string& text, const std::string& component)
                { return static_cast<int>(ParseRingShadowPosition(text, component)); });
        };
        addRingPosition("ring-inner-shadow-position", &K::ringInnerShadowPosition);
        addRingPosition("ring-drop-shadow-position", &K::ringDropShadowPosition);
        const auto addOutline = [&m](const std::string& prefix, Outline K::*group)
        {
            const auto f =
                [&m, &prefix, group](const std::string& suffix, float Outline::*field, float initial)
            {
                m.DefWrapped<K, float>(
                    prefix + suffix, [group, field](const K& k) { return (k.*group).*field; },
                    [group, field](K& k, float v)
                    {
                        (k.*group).*field = v;
                        k.RepaintPaintingBounds();
                    },
                    initial);
            };
            const auto b = [&m, &prefix, group](const std::string& suffix, bool Outline::*field, bool initial)
            {
                m.DefWrapped<K, bool>(
                    prefix + suffix, [group, field](const K& k) { return (k.*group).*field; },
                    [group, field](K& k, bool v)
                    {
                        (k.*group).*field = v;
                        k.RepaintPaintingBounds();
                    },
                    initial);
            };
            const auto c = [&m, &prefix, group](const std::string& suffix, juce::Colour Outline::*field)
            {
                m.DefWrapped<K, juce::Colour>(
                    prefix + suffix, [group, field](const K& k) { return (k.*group).*field; },
                    [group, field](K& k, juce::Colour v)
                    {
                        (k.*group).*field = v;
                        k.RepaintPaintingBounds();
                    },
                    juce::Colour(kNoColour));
            };
            f("", &Outline::thickness, 0.0f);
            f("-contrast", &Outline::contrast, 0.1f);
            b("-gradient", &Outline::gradient, prefix == "rizovi-outline");
            f("-gradient-angle", &Outline::gradientAngle, 0.0f);
            b("-gradient-follow-value", &Outline::followsValue, false);
            f("-gradient-size", &Outline::gradientSize, 1.0f);
            c("-gradient-start-color", &Outline::startColour);
            c("-gradient-end-color", &Outline::endColour);
            c("-color", &Outline::colour);
            c("-hover-color", &Outline::hoverColour);
        };
        addOutline("rizovi-outline", &K::outline);
        addOutline("rizovi-outer-outline", &K::outerOutline);
        addOutline("rizovi-extra-outline", &K::extraOutline);
        Gradient::AddAttributesToMap<K>(m, &K::RingGradientForWrite, &K::GetRingGradient, "ring-");
        return m;
    }();
    return map;
}

bool SoftKnob::RegisterSlotImpl(const std::string& name)
{
    const auto colourSlot = [this, &name](std::initializer_list<juce::Colour SoftKnob::*> members)
    {
        std::vector<juce::Colour SoftKnob::*> targets(members);
        RegisterSlot<void(const std::string&)>(name, e_void_string,
                                               [this, targets](const std::string& text)
                                               {
                                                   for (auto member : targets)
                                                       this->*member = ColourFromHexText(text);
                                                   RepaintPaintingBounds();
                                               });
        return true;
    };
    if (name == "SetRizoviText")
    {
        RegisterSlot<void(const std::string&)>(name, e_void_string,
                                               [this](const std::string& text)
                                               {
                                                   rizoviText = text;
                                                   RepaintPaintingBounds();
                                               });
        return true;
    }
    if (name == "ShowSpanOutline")
    {
        RegisterSlot<void(int)>(name, e_void_int,
                                [this](int value)
                                {
                                    showSpanOutline = value != 0;
                                    RepaintPaintingBounds();
                                });
        return true;
    }
    if (name == "SetRingHoverColor")
        return colourSlot({&SoftKnob::ringHoverColour});
    if (name == "SetRizoviTextColor")
        return colourSlot({&SoftKnob::rizoviTextColour});
    if (name == "SetBorderHoverColor")
        return colourSlot({&SoftKnob::borderHoverColour});
    if (name == "SetRizoviValueColor")
        return colourSlot(
            {&SoftKnob::rizoviValueColour, &SoftKnob::rizoviValueMinColour, &SoftKnob::rizoviValueMaxColour});
    if (name == "SetRizoviOuterOutlineColor")
    {
        RegisterSlot<void(const std::string&)>(name, e_void_string,
                                               [this](const std::string& text)
                                               {
                                                   outerOutline.colour = ColourFromHexText(text);
                                                   RepaintPaintingBounds();
                                               });
        return true;
    }
    if (name == "SetRizoviOuterOutlineHoverColor")
    {
        RegisterSlot<void(const std::string&)>(name, e_void_string,
                                               [this](const std::string& text)
                                               {
                                                   outerOutline.hoverColour = ColourFromHexText(text);
                                                   RepaintPaintingBounds();
                                               });
        return true;
    }
    return ISlider::RegisterSlotImpl(name);
}

// ---- Geometry ----

float SoftKnob::HalfSize() const
{
    return static_cast<float>(std::min(getWidth() / 2, getHeight() / 2));
}

namespace
{
float Blend(const SoftKnob& k, float normal, float hover)
{
    if (k.hoverAnimation)
        return normal + (hover - normal) * k.hoverAmount;
    return k.IsHovered() || k.dragging ? hover : normal;
}
} // namespace

float SoftKnob::RadiusFactor() const
{
    return Blend(*this, radiusFactor, hoverRadiusFactor);
}

float SoftKnob::RingThickness() const
{
    return Blend(*this, ringThickness, hoverRingThickness);
}

float SoftKnob::RizoviSize() const
{
    return Blend(*this, rizoviSize, hoverRizoviSize);
}

float SoftKnob::ShownValue()
{
    if (!HasControllers())
        return 0.0f;
    const std::uint32_t shown = ShownParamId();
    return shown == kNoParam ? 0.0f : std::clamp(PositionOf(shown), 0.0f, 1.0f);
}

juce::Rectangle<float> SoftKnob::GetThumbBounds(float position, float size) const
{
    const float theta = AngleOf(std::clamp(position, 0.0f, 1.0f));
    const float distance = 0.8f * HalfSize() * RadiusFactor();
    const juce::Point<float> centre(static_cast<float>(getWidth()) * 0.5f + distance * std::sin(theta),
                                    static_cast<float>(getHeight()) * 0.5f - distance * std::cos(theta));
    return juce::Rectangle<float>(size, size).withCentre(centre);
}

// ---- Mouse ----

bool SoftKnob::HandleMouseEvent(int, const juce::MouseEvent&, std::uint32_t* paramId)
{
    if (rizoviShown && pointerZone == 0 && paramId != nullptr && HasControllers())
        *paramId = CurrentParamId();
    return false;
}

bool SoftKnob::AcceptsDrag() const
{
    return featuresInterceptRizovi || !rizoviShown || pointerZone != 0;
}

void SoftKnob::mouseMove(const juce::MouseEvent& e)
{
    ISlider::mouseMove(e);
    if (!rizoviShown || !HasControllers())
        return;
    const std::uint32_t m = CurrentParamId();
    std::uint32_t a = m;
    const int savedZone = pointerZone;
    pointerZone = 2;
    HandleMouseEvent(kMouseMove, e, &a);
    pointerZone = savedZone;
    int zone = 2;
    if (a != m)
    {
        const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
        const float c = HalfSize() * RadiusFactor() * RizoviSize();
        const float i = HalfSize() * (1.0f - RingThickness()) * RadiusFactor();
        const juce::Point<float> at = e.getEventRelativeTo(this).position;
        const float x = at.x - w / 2.0f, y = at.y - h / 2.0f;
        const bool onRing =
            std::hypot(x, y) >= (i + c) / 2.0f && std::fabs(std::atan2(x, -y)) <= angle + 0.1f;
        zone = onRing ? 1 : 0;
        hookParamId = onRing ? a : m;
    }
    if (zone != pointerZone)
    {
        pointerZone = zone;
        setMouseCursor(zone == 1 && Reacts() ? juce::MouseCursor::UpDownResizeCursor
                                             : juce::MouseCursor::NormalCursor);
        RepaintPaintingBounds();
    }
}

void SoftKnob::mouseEnter(const juce::MouseEvent& e)
{
    ISlider::mouseEnter(e);
    if (rizoviShown && (rizoviColour != rizoviHoverColour || rizoviShadow != rizoviHoverShadow ||
                        shadowColour != shadowHoverColour || IsSet(ringHoverColour)))
        RepaintPaintingBounds();
}

void SoftKnob::mouseExit(const juce::MouseEvent& e)
{
    ISlider::mouseExit(e);
    if (rizoviShown)
    {
        pointerZone = 2;
        setMouseCursor(juce::MouseCursor::NormalCursor);
        RepaintPaintingBounds();
    }
}

bool SoftKnob::hitTest(int x, int y)
{
    bool allowsClicks = false, allowsClicksOnChildren = false;
    getInterceptsMouseClicks(allowsClicks, allowsClicksOnChildren);
    if (!allowsClicks)
    {
        if (!allowsClicksOnChildren)
            return false;
        for (int i = getNumChildComponents(); --i >= 0;)
        {
            juce::Component* child = getChildComponent(i);
            if (child->isVisible() && child->hitTest(x - child->getX(), y - child->getY()))
                return true;
        }
        return false;
    }
    if (hitTestRadius <= 0.0f)
        return true;
    const float half =
        std::min(static_cast<float>(getWidth()) / 2.0f, static_cast<float>(getHeight()) / 2.0f);
    const float distance = std::hypot(static_cast<float>(x) - static_cast<float>(getWidth()) / 2.0f,
                                      static_cast<float>(y) - static_cast<float>(getHeight()) / 2.0f);
    return std::floor(distance) <= half * hitTestRadius;
}

} // namespace Corvane::JuceCorvaneLib

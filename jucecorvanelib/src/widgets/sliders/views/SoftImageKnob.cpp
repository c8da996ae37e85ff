#include "jucecorvanelib/src/widgets/sliders/views/SoftImageKnob.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/CvColour.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{
constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/views/SoftImageKnob";

// Draws the picture stretched over the area, tinted through its alpha channel by a colour.
void DrawTinted(juce::Graphics& g, const juce::Image& image, const juce::Rectangle<float>& area,
                juce::Colour tint)
{
    g.setColour(tint);
    g.drawImage(image, area, juce::RectanglePlacement::stretchToFit, true);
}
} // namespace

SoftImageKnob::~SoftImageKnob() = default;

void SoftImageKnob::SetSpecificAttributes(const xml_tools::Node* node, SShared& shared)
{
    SoftKnob::SetSpecificAttributes(node, shared);
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    const auto& constants = shared.numericConstants;
    const auto colour = [&](const char* name)
    {
        const auto* attribute = XMLUtils::GetAttribute(name, node, style);
        return attribute != nullptr ? CvColour::GetColourFromAttribute(attribute, shared)
                                    : juce::Colour(kNoColour);
    };
    const auto number = [&](const char* name, float initial)
    {
        return XMLUtils::GetEvaluatedAttribute<float>(name, node, style, initial, constants,
                                                      std::numeric_limits<float>::max());
    };
    const auto path = [&](const char* name)
    { return XMLUtils::GetResolvedAttribute(shared, name, node, style).value_or(""); };
    const std::string& component = GetTitle();

    backgroundImageColour = colour("bg-image-color");
    const std::string rizoviPath = path("rizovi-image");
    if (!rizoviPath.empty() && !SetImagePath("rizovi-image", rizoviPath, false))
        throw CException("Can't find center-image " + rizoviPath + " for component " + component, kSourceUnit,
                         __LINE__);
    const std::string hoverPath = path("rizovi-hover-image");
    if (!hoverPath.empty())
    {
        if (!SetImagePath("rizovi-hover-image", hoverPath, false))
            throw CException("Can't find center-hover-image " + hoverPath + " for component " + component,
                             kSourceUnit, __LINE__);
    }
    else if (!rizoviPath.empty())
    {
        imagePaths["rizovi-hover-image"] = GetImagePath("rizovi-image");
    }
    else
    {
        throw CException("Can't find center-hover-image  for component " + component, kSourceUnit, __LINE__);
    }
    const std::string spanPath = path("span-hover-image");
    if (!spanPath.empty() && !SetImagePath("span-hover-image", spanPath, false))
        throw CException("Can't find span-hover-image " + spanPath + " for component " + component,
                         kSourceUnit, __LINE__);
    rizoviImageRelative = XMLUtils::GetBoolAttribute("rizovi-image-relative-", node, style, false, constants);
    if (rizoviImageRelative)
    {
        rizoviImageX = number("rizovi-image-relative-x", 0.0f);
        rizoviImageY = number("rizovi-image-relative-y", 0.0f);
        rizoviImageW = number("rizovi-image-relative-w", 1.0f);
        rizoviImageH = number("rizovi-image-relative-h", 1.0f);
    }
    else
    {
        rizoviImageX = number("rizovi-image-x", 0.0f);
        rizoviImageY = number("rizovi-image-y", 0.0f);
        rizoviImageW = number("rizovi-image-w", -1.0f);
        rizoviImageH = number("rizovi-image-h", -1.0f);
    }
    spanHoverImageColour = colour("span-hover-image-color");

    RegisterSlot<void(const std::string&)>("SetBgImageColor", e_void_string,
                                           [this](const std::string& text)
                                           {
                                               backgroundImageColour = ColourFromHexText(text);
                                               RepaintPaintingBounds();
                                           });
    RegisterSlot<void(const std::string&)>("SetSpanHoverImageColor", e_void_string,
                                           [this](const std::string& text)
                                           {
                                               spanHoverImageColour = ColourFromHexText(text);
                                               if (pointerZone == 1)
                                                   RepaintPaintingBounds();
                                           });
}

const AttributesMap& SoftImageKnob::GetAttributesMap() const
{
    static const AttributesMap map = [base = &SoftKnob::GetAttributesMap()]
    {
        using K = SoftImageKnob;
        AttributesMap m("softimageknob", *base);
        m.DefImage<K>("rizovi-image").DefImage<K>("rizovi-hover-image").DefImage<K>("span-hover-image");
        m.DefReadWrite<K, juce::Colour>("bg-image-color", &K::backgroundImageColour, juce::Colour(kNoColour))
            .DefReadWrite<K, juce::Colour>("span-hover-image-color", &K::spanHoverImageColour,
                                           juce::Colour(kNoColour));
        for (auto [name, member, initial] :
             {std::tuple<const char*, float K::*, float>{"rizovi-image-x", &K::rizoviImageX, 0.0f},
              {"rizovi-image-y", &K::rizoviImageY, 0.0f},
              {"rizovi-image-w", &K::rizoviImageW, -1.0f},
              {"rizovi-image-h", &K::rizoviImageH, -1.0f}})
        {
            m.DefWrapped<K, float>(
                name, [member = member](const K& k) { return k.*member; },
                [member = member](K& k, float v) { k.*member = v; }, initial);
        }
        return m;
    }();
    return map;
}

void SoftImageKnob::mouseEnter(const juce::MouseEvent& e)
{
    SoftKnob::mouseEnter(e);
    RepaintPaintingBounds();
}

void SoftImageKnob::mouseExit(const juce::MouseEvent& e)
{
    SoftKnob::mouseExit(e);
    RepaintPaintingBounds();
}

void SoftImageKnob::UpdateAfterChildrenLoading()
{
    ISlider::UpdateAfterChildrenLoading();
    const juce::Image picture = GetImage("rizovi-image");
    if (!picture.isValid())
        return;
    if (rizoviImageRelative)
    {
        rizoviImageX *= static_cast<float>(getWidth());
        rizoviImageW *= static_cast<float>(getWidth());
        rizoviImageY *= static_cast<float>(getHeight());
        rizoviImageH *= static_cast<float>(getHeight());
        return;
    }
    if (rizoviImageW < 0.0f)
        rizoviImageW = static_cast<float>(picture.getWidth());
    if (rizoviImageH < 0.0f)
        rizoviImageH = static_cast<float>(picture.getHeight());
}

void SoftImageKnob::PaintBackgroundImage(juce::Graphics& g)
{
    const juce::Rectangle<float> area = getLocalBounds().toFloat();
    if (const juce::Image background = GetImage("bg-image"); background.isValid())
    {
        g.setColour(juce::Colours::white);
        g.drawImage(background, area);
        if (backgroundImageColour.getAlpha() > 0 && backgroundImageColour.getARGB() != kNoColour)
            DrawTinted(g, background, area, backgroundImageColour);
    }
    const juce::Image span = GetImage("span-hover-image");
    if (pointerZone != 1 || !span.isValid())
        return;
    const bool set = spanHoverImageColour.getARGB() != kNoColour;
    if (set && spanHoverImageColour.getAlpha() == 0)
        return;
    if (set)
    {
        DrawTinted(g, span, area, spanHoverImageColour);
    }
    else
    {
        g.setColour(juce::Colours::white);
        g.drawImage(span, area);
    }
}

void SoftImageKnob::PaintRizovi(juce::Graphics& g, bool rizoviHover)
{
    const juce::Colour highlight = LearnHighlight();
    const juce::Image picture = GetImage(rizoviHover ? "rizovi-hover-image" : "rizovi-image");
    if (picture.isValid())
    {
        const float k = referenceHeight > 0
                            ? static_cast<float>(getHeight()) / static_cast<float>(referenceHeight)
                            : 1.0f;
        const juce::Rectangle<float> area(k * rizoviImageX, k * rizoviImageY, k * rizoviImageW,
                                          k * rizoviImageH);
        g.setColour(juce::Colours::white);
        g.drawImage(picture, area, juce::RectanglePlacement::stretchToFit);
        if (highlight.getAlpha() > 0 && highlight.getARGB() != kNoColour)
            DrawTinted(g, picture, area, highlight);
    }
    PaintRizoviText(g);
    PaintRizoviValue(g, highlight);
}

} // namespace Corvane::JuceCorvaneLib

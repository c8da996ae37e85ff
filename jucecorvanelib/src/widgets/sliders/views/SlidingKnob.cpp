#include "jucecorvanelib/src/widgets/sliders/views/SlidingKnob.h"

#include "basictools/CException.h"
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
constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/views/SlidingKnob";
}

SlidingKnob::~SlidingKnob() = default;

SlidingKnob::ThumbPosition SlidingKnob::ParseThumbPosition(const std::string& text,
                                                           const std::string& component)
{
    if (text == "standard")
        return Standard;
    if (text == "centered")
        return Centered;
    if (text == "left")
        return Left;
    if (text == "right")
        return Right;
    throw CException(component + ": thumb-position unknown: '" + text + "'.", kSourceUnit, __LINE__);
}

void SlidingKnob::SetSpecificAttributes(const xml_tools::Node* node, SShared& shared)
{
    SoftKnob::SetSpecificAttributes(node, shared);
    if (bipolar)
        throw CException(GetTitle() + ": SlidingKnob can't be bipolar.", kSourceUnit, __LINE__);
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    thumbAngle = XMLUtils::GetEvaluatedAttribute<float>(
        "thumb-angle", node, style, thumbAngle, shared.numericConstants, std::numeric_limits<float>::max());
    thumbPosition = ParseThumbPosition(
        XMLUtils::GetResolvedAttribute(shared, "thumb-position", node, style).value_or("standard"),
        GetTitle());
}

const AttributesMap& SlidingKnob::GetAttributesMap() const
{
    static const AttributesMap map = [base = &SoftKnob::GetAttributesMap()]
    {
        using K = SlidingKnob;
        AttributesMap m("slidingknob", *base);
        m.DefReadWrite<K, float>("thumb-angle", &K::thumbAngle, 0.15707964f);
        m.DefWrapped<K, int>(
            "thumb-position", [](const K& k) { return static_cast<int>(k.thumbPosition); },
            [](K& k, int v)
            {
                if (static_cast<int>(k.thumbPosition) == v)
                    return;
                k.thumbPosition = static_cast<ThumbPosition>(v);
                k.RepaintPaintingBounds();
            },
            0);
        m.DefineOrGet("thumb-position").parser =
            AttributesMap::WrapParser([](const std::string& text, const std::string& component)
                                      { return static_cast<int>(ParseThumbPosition(text, component)); });
        return m;
    }();
    return map;
}

float SlidingKnob::ThumbStart(float v) const
{
    const float length = thumbAngle / (angle + leftAngle);
    switch (thumbPosition)
    {
    case Centered:
        return v - length / 2.0f;
    case Left:
        return v - length;
    case Right:
        return v;
    case Standard:
    default:
        return v - length * v;
    }
}

void SlidingKnob::PaintContent(juce::Graphics& g)
{
    float v = 0.0f;
    if (HasControllers() && ShownParamId() != kNoParam)
        v = PositionOf(ShownParamId());
    DrawRingArc(g, GetCurrentDrawable().GetBackground().GetColour(), true, true, nullptr, 0.0f, 1.0f, 1.0f,
                ringThickness, 1.0f, 0.0f, false);
    DrawRingArc(g, CvDrawable::GetForeground().GetColour(), true, true, nullptr, ThumbStart(v),
                thumbAngle / (angle + leftAngle), 1.0f, ringThickness, 1.0f, 0.0f, false);
    const juce::Colour highlight = LearnHighlight();
    if (Reacts() && highlight.getAlpha() > 0 && highlight.getARGB() != kNoColour)
        DrawRingArc(g, highlight, true, true, nullptr, 0.0f, 1.0f, 1.0f, ringThickness, 1.0f, 0.0f, false);
}

} // namespace Corvane::JuceCorvaneLib

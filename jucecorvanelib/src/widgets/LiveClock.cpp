#include "jucecorvanelib/src/widgets/LiveClock.h"

#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"

#include <algorithm>
#include <cmath>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
// Two angles further apart than this make a full turn: the slice has no centre point.
constexpr float kFullTurn = 6.2800436f;
} // namespace

LiveClock::LiveClock(const std::string& name, IParameterControllerGenerator* generator, std::uint32_t paramId)
    : SmartComponent(name), IViewControlled(generator, {paramId}, this)
{
}

const AttributesMap& LiveClock::GetAttributesMap() const
{
    static const AttributesMap map("liveclock", SmartComponent::GetAttributesMap());
    return map;
}

void LiveClock::UpdateViewFromModel(std::uint32_t)
{
    history.push_front(GetParameterController(kDefaultParam).GetValue() * kTwoPi);
    if (history.size() > kHistory)
        history.pop_back();
    // The phase wrapped: the older angles move back a turn so the trail keeps increasing.
    if (history.size() >= 2 && history[0] < history[1])
    {
        for (std::size_t i = 1; i < history.size(); ++i)
            history[i] -= kTwoPi;
    }
    RepaintPaintingBounds();
}

juce::Point<float> LiveClock::PointAt(float angle) const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    return {w / 2.0f + 0.4f * w * std::sin(angle), h / 2.0f - (h / 2.0f - 0.1f * w) * std::cos(angle)};
}

void LiveClock::PaintContent(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const CvDrawable& d = GetCurrentDrawable();
    const juce::Colour face = d.GetBackground().GetColour();
    const juce::Colour trail = d.GetForeground().GetColour();
    const juce::PathStrokeType stroke(0.11f * w, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    g.setColour(face);
    g.fillEllipse(0.0f, 0.0f, w, h);
    g.setColour(face.darker(0.4f));
    juce::Path mark;
    mark.startNewSubPath(w / 2.0f, 1.0f);
    mark.lineTo(w / 2.0f, h / 2.0f);
    g.strokePath(mark, stroke);
    if (history.empty())
        return;

    const juce::Point<float> centre(w / 2.0f, h / 2.0f);
    const std::size_t n = history.size();
    for (std::size_t i = 1; i < n; ++i)
    {
        const float a = history[n - i];
        const float b = history[n - i - 1];
        juce::Path slice;
        slice.startNewSubPath(PointAt(a));
        slice.addCentredArc(centre.x, centre.y, 0.4f * w, h / 2.0f - 0.1f * w, 0.0f, a, b, false);
        if (std::abs(a - b) <= kFullTurn)
            slice.lineTo(centre);
        slice.closeSubPath();
        const double alpha =
            std::nearbyint(trail.getAlpha() * static_cast<double>(i) / static_cast<double>(n));
        g.setColour(trail.withAlpha(static_cast<juce::uint8>(std::min(alpha, 255.0))));
        g.fillPath(slice);
    }
    g.setColour(trail);
    juce::Path hand;
    hand.startNewSubPath(centre);
    hand.lineTo(PointAt(history.front()));
    g.strokePath(hand, stroke);
}

} // namespace Corvane::JuceCorvaneLib

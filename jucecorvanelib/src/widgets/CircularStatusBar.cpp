#include "jucecorvanelib/src/widgets/CircularStatusBar.h"

namespace Corvane::JuceCorvaneLib
{

CircularStatusBar::CircularStatusBar(const std::string& name) : IPollingStatusBar(name) {}

juce::Path CircularStatusBar::ArcPath(double value) const
{
    const float s = GetScale();
    juce::Path arc;
    arc.addCentredArc(static_cast<float>(getWidth()) / 2.0f, static_cast<float>(getHeight()) / 2.0f,
                      radius * s, radius * s, 0.0f, 0.0f,
                      static_cast<float>(value * juce::MathConstants<double>::twoPi), true);
    return arc;
}

void CircularStatusBar::PaintContent(juce::Graphics& g)
{
    FillBackground(g);
    if (progressSource == nullptr || !shown)
        return;
    const double value = *progressSource;
    if (IsIndeterminate(value))
    {
        GetCurrentDrawable().DrawText(g);
        return;
    }
    g.setColour(ForegroundColour());
    g.strokePath(ArcPath(value), juce::PathStrokeType(thickness * GetScale(), juce::PathStrokeType::mitered,
                                                      juce::PathStrokeType::butt));
}

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/widgets/IPollingStatusBar.h"

namespace Corvane::JuceCorvaneLib
{

// A status display drawn as an arc that grows clockwise from twelve o'clock; an indeterminate
// progress shows only the text.
class CircularStatusBar : public IPollingStatusBar
{
public:
    explicit CircularStatusBar(const std::string& name);

    void PaintContent(juce::Graphics& g) override;
    // The arc of a known value, centred on the bar, at the display scale.
    juce::Path ArcPath(double value) const;

    float radius = 0.0f;
    float thickness = 1.0f;
};

} // namespace Corvane::JuceCorvaneLib

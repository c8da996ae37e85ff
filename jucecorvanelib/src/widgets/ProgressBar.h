#pragma once

#include "jucecorvanelib/src/widgets/IPollingStatusBar.h"

#include <cstdint>
#include <functional>

namespace Corvane::JuceCorvaneLib
{

// A horizontal bar filled up to the progress; an indeterminate progress shows a segment that
// slides from the left edge off the right one every two seconds.
class ProgressBar : public IPollingStatusBar
{
public:
    explicit ProgressBar(const std::string& name);

    void PaintContent(juce::Graphics& g) override;

    // The filled span [start, end) for a value, at a time in microseconds (used for the sliding
    // segment only).
    static juce::Range<float> FilledSpan(double value, float width, std::int64_t nowMicros);

    bool fullHide = false;
    // System time in microseconds; tests fix it.
    std::function<std::int64_t()> nowMicros;
};

} // namespace Corvane::JuceCorvaneLib

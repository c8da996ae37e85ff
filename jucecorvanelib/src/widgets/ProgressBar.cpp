#include "jucecorvanelib/src/widgets/ProgressBar.h"

#include <algorithm>
#include <chrono>

namespace Corvane::JuceCorvaneLib
{

ProgressBar::ProgressBar(const std::string& name)
    : IPollingStatusBar(name),
      nowMicros(
          []
          {
              return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                   std::chrono::system_clock::now().time_since_epoch())
                                                   .count());
          })
{
}

juce::Range<float> ProgressBar::FilledSpan(double value, float width, std::int64_t nowMicros)
{
    if (!IsIndeterminate(value))
        return {0.0f, std::min(width * static_cast<float>(value), width)};
    const std::int64_t t = (nowMicros % 2000000) / 1000;
    const float p = static_cast<float>(t) * 0.0007f;
    return {std::max(0.0f, (p - 0.4f) * width), std::min(width * p, width)};
}

void ProgressBar::PaintContent(juce::Graphics& g)
{
    if (fullHide && !shown)
        return;
    FillBackground(g);
    if (progressSource == nullptr || !shown)
        return;
    const float width = static_cast<float>(getWidth());
    const juce::Range<float> span = FilledSpan(*progressSource, width, nowMicros());
    const CvDrawable& d = GetCurrentDrawable();
    {
        juce::Graphics::ScopedSaveState state(g);
        const float corner = d.GetRoundedCornersSize();
        if (corner > 0.0f)
        {
            const CvDrawable::Sides sides = d.GetRoundedCorners();
            const auto has = [sides](CvDrawable::Sides a, CvDrawable::Sides b)
            { return (sides & (a | b)) != 0; };
            juce::Path clip;
            clip.addRoundedRectangle(
                0.0f, 0.0f, width, static_cast<float>(getHeight()), corner, corner,
                has(CvDrawable::kTop, CvDrawable::kLeft), has(CvDrawable::kTop, CvDrawable::kRight),
                has(CvDrawable::kBottom, CvDrawable::kLeft), has(CvDrawable::kBottom, CvDrawable::kRight));
            g.reduceClipRegion(clip);
        }
        g.setColour(ForegroundColour());
        g.fillRect(juce::Rectangle<float>(span.getStart(), 0.0f, std::max(0.0f, span.getLength()),
                                          static_cast<float>(getHeight())));
    }
    d.DrawText(g);
}

} // namespace Corvane::JuceCorvaneLib

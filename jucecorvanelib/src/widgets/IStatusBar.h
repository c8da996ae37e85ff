#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <string>

namespace Corvane::JuceCorvaneLib
{

// The common face of the status displays: a progress between 0 and 1 (anything else is
// indeterminate) shown with a percentage or a status text, and a hide timer (id 0) that takes the
// display down. Layouts drive it through the slot "SetProgress".
class IStatusBar : public DeclarativeUI::SmartComponent, public juce::MultiTimer
{
public:
    static constexpr int kHideTimer = 0;
    static constexpr int kPollTimer = 1;

    explicit IStatusBar(const std::string& name);
    ~IStatusBar() override;

    // Takes the progress down (SmartComponent::Hide hides the component itself).
    virtual void HideProgress();
    virtual bool IsShown() const = 0;
    void timerCallback(int timerId) override;
    // Shows *progress, with its percentage or with `status` alone.
    virtual void SetProgress(const double* progress, bool showPercentage, const std::string& status) = 0;

    void UpdateAfterChildrenLoading() override {}
    void PaintContent(juce::Graphics& g) override;

    double ownProgress = 0.0;
    std::string statusText;
    bool closeOnHide = false;

protected:
    // The colour of the "fg-" layer or the nearest drawable up the chain that sets one; 0 when none.
    juce::Colour ForegroundColour() const;
    void FillBackground(juce::Graphics& g) const;
};

// The percentage text of a progress: the prefix, then the value × 100 rounded half away from zero
// and "%"; the prefix alone when the value is outside 0 to 1.
std::string FormatProgressText(double value, const std::string& prefix);

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/widgets/IStatusBar.h"

namespace Corvane::JuceCorvaneLib
{

// A status display that paints the progress itself and polls the shown value on timer 1 while it
// is visible: a value that changes elsewhere shows up within one period, and an indeterminate
// value (outside 0 to 1) keeps being repainted to animate.
class IPollingStatusBar : public IStatusBar
{
public:
    explicit IPollingStatusBar(const std::string& name);

    bool IsShown() const override { return shown; }
    void HideProgress() override;
    void SetProgress(const double* progress, bool showPercentage, const std::string& status) override;
    void timerCallback(int timerId) override;
    void visibilityChanged() override;

    const double* GetProgressSource() const { return progressSource; }
    bool IsShowingPercentage() const { return showPercentage; }

    bool concatenatePercentAndStatus = false;
    int pollIntervalMs = 100;

protected:
    static bool IsIndeterminate(double value) { return value > 1.0 || value < 0.0; }
    std::string PercentagePrefix(const std::string& status) const;

    const double* progressSource = nullptr;
    double lastValue = 0.0;
    bool shown = false;
    bool showPercentage = false;
};

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/widgets/IPollingStatusBar.h"

namespace Corvane::JuceCorvaneLib
{

IPollingStatusBar::IPollingStatusBar(const std::string& name) : IStatusBar(name) {}

void IPollingStatusBar::HideProgress()
{
    IStatusBar::HideProgress();
    shown = false;
    ownProgress = 0.0;
    stopTimer(kPollTimer);
    if (closeOnHide)
        Hide();
}

std::string IPollingStatusBar::PercentagePrefix(const std::string& status) const
{
    return concatenatePercentAndStatus && !status.empty() ? status + ": " : std::string();
}

void IPollingStatusBar::SetProgress(const double* progress, bool showPercentage_, const std::string& status)
{
    stopTimer(kHideTimer);
    stopTimer(kPollTimer);
    progressSource = progress;
    shown = true;
    lastValue = *progress;
    showPercentage = showPercentage_;
    const bool indeterminate = IsIndeterminate(lastValue);
    SetText(showPercentage ? FormatProgressText(lastValue, PercentagePrefix(status)) : status);
    if (!isVisible())
        return;
    if (progressSource != &ownProgress || indeterminate)
        startTimer(kPollTimer, pollIntervalMs);
    repaint();
}

void IPollingStatusBar::timerCallback(int timerId)
{
    if (timerId != kPollTimer)
    {
        IStatusBar::timerCallback(timerId);
        return;
    }
    if (progressSource != nullptr && *progressSource != lastValue)
    {
        lastValue = *progressSource;
        if (showPercentage && !IsIndeterminate(lastValue))
            SetText(FormatProgressText(lastValue, PercentagePrefix(statusText)));
        repaint();
    }
    else if (IsIndeterminate(lastValue))
        repaint();
}

void IPollingStatusBar::visibilityChanged()
{
    SmartComponent::visibilityChanged();
    if (isVisible() && shown)
        startTimer(kPollTimer, pollIntervalMs);
    else
        stopTimer(kPollTimer);
}

} // namespace Corvane::JuceCorvaneLib

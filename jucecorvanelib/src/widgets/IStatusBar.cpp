#include "jucecorvanelib/src/widgets/IStatusBar.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib
{

IStatusBar::IStatusBar(const std::string& name) : SmartComponent(name)
{
    RegisterSlot<void(double)>("SetProgress", DeclarativeUI::e_void_double,
                               [this](double value)
                               {
                                   ownProgress = value;
                                   SetProgress(&ownProgress, true, std::string());
                               });
}

IStatusBar::~IStatusBar()
{
    stopTimer(kHideTimer);
    stopTimer(kPollTimer);
}

void IStatusBar::HideProgress()
{
    stopTimer(kHideTimer);
}

void IStatusBar::timerCallback(int timerId)
{
    if (timerId == kHideTimer)
        HideProgress();
}

juce::Colour IStatusBar::ForegroundColour() const
{
    return GetCurrentDrawable().GetForeground().GetColour();
}

void IStatusBar::FillBackground(juce::Graphics& g) const
{
    const CvDrawable& d = GetCurrentDrawable();
    d.GetBackground().Fill(g, d.CvDrawable::GetShape());
}

void IStatusBar::PaintContent(juce::Graphics& g)
{
    FillBackground(g);
}

std::string FormatProgressText(double value, const std::string& prefix)
{
    if (!(value >= 0.0 && value <= 1.0))
        return prefix;
    return prefix + std::to_string(static_cast<long long>(std::round(value * 100.0))) + "%";
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/widgets/StatusBar.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{
constexpr juce::uint32 kUnsetColour = 0x00FFFFFFu;
}

StatusBar::StatusBar(const std::string& name) : IStatusBar(name) {}

StatusBar::~StatusBar()
{
    if (progressBar != nullptr)
        removeChildComponent(progressBar.get());
}

void StatusBar::HideProgress()
{
    IStatusBar::HideProgress();
    if (progressBar != nullptr)
    {
        removeChildComponent(progressBar.get());
        progressBar.reset();
    }
    if (closeOnHide)
        Hide();
}

void StatusBar::SetProgress(const double* progress, bool showPercentage, const std::string& status)
{
    if (progressBar != nullptr)
        HideProgress();
    // JUCE reads the value only; the pointer is one of ours or the caller's live value.
    trackedValue = const_cast<double*>(progress);
    progressBar = std::make_unique<juce::ProgressBar>(*trackedValue);
    const juce::Colour foreground = ForegroundColour();
    if (foreground.getARGB() != kUnsetColour)
        progressBar->setColour(juce::ProgressBar::foregroundColourId, foreground);
    if (!showPercentage)
        progressBar->setTextToDisplay(juce::String::fromUTF8(status.c_str()));
    progressBar->setBounds(0, 1, getWidth() - 1, getHeight() - 2);
    progressBar->setVisible(true);
    addChildComponent(progressBar.get(), -1);
}

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/widgets/IStatusBar.h"

#include <memory>

namespace Corvane::JuceCorvaneLib
{

// The status display that hosts a standard JUCE progress bar as its child while a progress is
// shown; JUCE polls the value and writes the percentage itself.
class StatusBar : public IStatusBar
{
public:
    explicit StatusBar(const std::string& name);
    ~StatusBar() override;

    bool IsShown() const override { return progressBar != nullptr; }
    void HideProgress() override;
    void SetProgress(const double* progress, bool showPercentage, const std::string& status) override;

    juce::ProgressBar* GetProgressBar() const { return progressBar.get(); }

private:
    std::unique_ptr<juce::ProgressBar> progressBar;
    // JUCE's bar tracks a non-const double.
    double* trackedValue = nullptr;
};

} // namespace Corvane::JuceCorvaneLib

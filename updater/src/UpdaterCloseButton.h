#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::Updater
{

// The title bar's close button of the updater window: a cross drawn from its shape, darker
// grey while the pointer is over it, without background.
class UpdaterCloseButton : public juce::Button
{
public:
    UpdaterCloseButton(const juce::String& name, const juce::Path& shape);

    void paintButton(juce::Graphics& g, bool highlighted, bool pressed) override;

private:
    juce::Path m_shape;
};

} // namespace Corvane::Updater

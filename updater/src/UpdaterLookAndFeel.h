#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::Updater
{

// The updater's own drawing: JUCE's version-3 look with a blue progress bar, flat rounded
// buttons, a centred title bar and a drawn close cross. Installed as the process default.
class UpdaterLookAndFeel : public juce::LookAndFeel_V3
{
public:
    UpdaterLookAndFeel();

    void drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                              bool highlighted, bool pressed) override;
    void drawProgressBar(juce::Graphics& g, juce::ProgressBar& bar, int width, int height, double progress,
                         const juce::String& text) override;
    void drawDocumentWindowTitleBar(juce::DocumentWindow& window, juce::Graphics& g, int width, int height,
                                    int titleSpaceX, int titleSpaceWidth, const juce::Image* icon,
                                    bool textOnLeft) override;
    juce::Button* createDocumentWindowButton(int buttonType) override;

    // The bold title font for a title bar of the given height.
    static juce::Font TitleFont(int titleBarHeight);
};

} // namespace Corvane::Updater

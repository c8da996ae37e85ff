#include "jucecorvanelib/src/DeclarativeUI/DesktopPointerWarp.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
void DesktopPointerWarp::Warp(float x, float y)
{
    // JUCE takes logical positions and applies the global scale itself: undo ours.
    const float scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    juce::Desktop::setMousePosition({juce::roundToInt(x / scale), juce::roundToInt(y / scale)});
}

void DesktopPointerWarp::Associate(bool) {}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

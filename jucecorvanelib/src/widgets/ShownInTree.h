#pragma once

// Whether a component is visible up to the top of its tree. JUCE's own showing test also asks for
// a window on the desktop, which a panel painted into an image (tests, benchmarks, frozen
// images) has not; widgets that skip work while hidden ask this instead.

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::JuceCorvaneLib
{

inline bool ShownInTree(const juce::Component& component)
{
    for (const juce::Component* c = &component; c != nullptr; c = c->getParentComponent())
        if (!c->isVisible())
            return false;
    return true;
}

} // namespace Corvane::JuceCorvaneLib

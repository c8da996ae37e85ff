#include "slcc/src/Controller/ActivateApplication.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace Corvane::SonicLoom
{

void ActivateApplication()
{
    bool first = true;
    for (int i = juce::TopLevelWindow::getNumTopLevelWindows(); --i >= 0;)
    {
        juce::TopLevelWindow* window = juce::TopLevelWindow::getTopLevelWindow(i);
        if (window == nullptr || !window->isOnDesktop() || !window->isVisible())
            continue;
        if (juce::ComponentPeer* peer = window->getPeer(); peer != nullptr && peer->isMinimised())
            peer->setMinimised(false);
        window->toFront(first);
        first = false;
    }
}

} // namespace Corvane::SonicLoom

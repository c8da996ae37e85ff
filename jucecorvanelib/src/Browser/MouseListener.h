#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Corvane::JuceCorvaneLib
{

// A JUCE mouse listener that calls stored functions, so that a widget can listen to the pointer
// over another component without deriving from the JUCE class. An empty function ignores its event.
class MouseListener : public juce::MouseListener
{
public:
    using Handler = std::function<void(const juce::MouseEvent&)>;

    void mouseEnter(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;

    Handler onMouseEnter;
    Handler onMouseExit;
    Handler onMouseDown;
    Handler onMouseDrag;
    Handler onMouseUp;
    Handler onMouseDoubleClick;
};

} // namespace Corvane::JuceCorvaneLib

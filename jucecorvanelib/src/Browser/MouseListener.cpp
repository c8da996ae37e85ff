#include "jucecorvanelib/src/Browser/MouseListener.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{

void Call(const MouseListener::Handler& handler, const juce::MouseEvent& e)
{
    if (handler)
        handler(e);
}

} // namespace

void MouseListener::mouseEnter(const juce::MouseEvent& e)
{
    Call(onMouseEnter, e);
}

void MouseListener::mouseExit(const juce::MouseEvent& e)
{
    Call(onMouseExit, e);
}

void MouseListener::mouseDown(const juce::MouseEvent& e)
{
    Call(onMouseDown, e);
}

void MouseListener::mouseDrag(const juce::MouseEvent& e)
{
    Call(onMouseDrag, e);
}

void MouseListener::mouseUp(const juce::MouseEvent& e)
{
    Call(onMouseUp, e);
}

void MouseListener::mouseDoubleClick(const juce::MouseEvent& e)
{
    Call(onMouseDoubleClick, e);
}

} // namespace Corvane::JuceCorvaneLib

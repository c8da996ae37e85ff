#include "jucecorvanelib/src/widgets/CorvaneViewport.h"

#include <cmath>

namespace Corvane::JuceCorvaneLib
{

CorvaneViewport::CorvaneViewport(const std::string& name)
    : juce::Viewport(juce::String::fromUTF8(name.c_str()))
{
}

void CorvaneViewport::SetScrollBars(bool showVertical, bool showHorizontal, bool verticalWithoutBar_,
                                    bool horizontalWithoutBar_)
{
    verticalWithoutBar = verticalWithoutBar_;
    horizontalWithoutBar = horizontalWithoutBar_;
    setScrollBarsShown(showVertical, showHorizontal, verticalWithoutBar, horizontalWithoutBar);
}

void CorvaneViewport::SetSingleSteps(int x, int y)
{
    stepX = x;
    stepY = y;
    setSingleStepSizes(x, y);
}

void CorvaneViewport::PlaceBars()
{
    juce::ScrollBar& vertical = getVerticalScrollBar();
    juce::ScrollBar& horizontal = getHorizontalScrollBar();
    if (verticalSpan)
        vertical.setBounds(vertical.getX(), verticalSpan->getStart(), vertical.getWidth(),
                           verticalSpan->getLength());
    if (horizontalSpan)
        horizontal.setBounds(horizontalSpan->getStart(), horizontal.getY(), horizontalSpan->getLength(),
                             horizontal.getHeight());
}

void CorvaneViewport::visibleAreaChanged(const juce::Rectangle<int>& area)
{
    PlaceBars();
    // A copy: a listener may remove itself.
    const std::set<IListener*> current = listeners;
    for (IListener* listener : current)
        listener->OnViewportAreaChanged(area);
}

int CorvaneViewport::WheelStep(float delta, int singleStep)
{
    if (delta == 0.0f)
        return 0;
    float step = delta * 14.0f * static_cast<float>(singleStep);
    if (std::abs(step) < 1.0f)
        step = step > 0.0f ? 1.0f : -1.0f;
    return static_cast<int>(step);
}

void CorvaneViewport::mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    juce::MouseWheelDetails rest = wheel;
    const juce::ModifierKeys& mods = e.mods;
    if (!(mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown()))
    {
        const bool vertical = verticalWithoutBar || getVerticalScrollBar().isVisible();
        const bool horizontal = horizontalWithoutBar || getHorizontalScrollBar().isVisible();
        if (vertical || horizontal)
        {
            const int dx = WheelStep(wheel.deltaX, stepX);
            const int dy = WheelStep(wheel.deltaY, stepY);
            juce::Point<int> position = getViewPosition();
            const juce::Point<int> start = position;
            if (dx != 0 && dy != 0 && vertical && horizontal)
            {
                position = {position.x - dx, position.y - dy};
                rest.deltaX = rest.deltaY = 0.0f;
            }
            else if (horizontal && (dx != 0 || mods.isShiftDown()))
            {
                position.x -= mods.isShiftDown() ? dy : dx;
                rest.deltaX = 0.0f;
                if (mods.isShiftDown())
                    rest.deltaY = 0.0f;
            }
            else if (vertical && dy != 0)
            {
                position.y -= dy;
                rest.deltaY = 0.0f;
            }
            if (position != start && getViewedComponent() != nullptr)
                setViewPosition(position);
        }
    }
    if (rest.deltaX != 0.0f || rest.deltaY != 0.0f)
        Component::mouseWheelMove(e, rest);
}

} // namespace Corvane::JuceCorvaneLib

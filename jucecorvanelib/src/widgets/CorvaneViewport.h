#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <set>
#include <string>

namespace Corvane::JuceCorvaneLib
{

// The library's scrolling viewport: listeners hear every change of the visible area, the wheel
// scrolls what it can and hands the rest of the movement to the parent (so nested scroll areas
// share one gesture), and each scroll bar may be given a span along its edge.
class CorvaneViewport : public juce::Viewport
{
public:
    class IListener
    {
    public:
        virtual ~IListener() = default;
        virtual void OnViewportAreaChanged(const juce::Rectangle<int>& area) = 0;
    };

    explicit CorvaneViewport(const std::string& name);

    void AddListener(IListener* listener) { listeners.insert(listener); }
    void RemoveListener(IListener* listener) { listeners.erase(listener); }
    const std::set<IListener*>& GetListeners() const { return listeners; }

    // setScrollBarsShown, keeping the flags the wheel rule reads.
    void SetScrollBars(bool showVertical, bool showHorizontal, bool verticalWithoutBar,
                       bool horizontalWithoutBar);
    void SetSingleSteps(int x, int y);
    // A span along the edge; unset, the bar runs along the whole edge.
    void SetVerticalBarSpan(std::optional<juce::Range<int>> span) { verticalSpan = span; }
    void SetHorizontalBarSpan(std::optional<juce::Range<int>> span) { horizontalSpan = span; }

    void visibleAreaChanged(const juce::Rectangle<int>& area) override;
    void mouseWheelMove(const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;

    // The wheel's step for a delta: delta × 14 × single step, at least one pixel its way.
    static int WheelStep(float delta, int singleStep);

private:
    void PlaceBars();

    std::set<IListener*> listeners;
    bool verticalWithoutBar = false;
    bool horizontalWithoutBar = false;
    int stepX = 16, stepY = 16;
    std::optional<juce::Range<int>> verticalSpan, horizontalSpan;
};

} // namespace Corvane::JuceCorvaneLib

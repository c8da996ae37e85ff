#pragma once

#include "jucecorvanelib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/CorvaneViewport.h"

#include <boost/signals2/signal.hpp>
#include <juce_events/juce_events.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

class ZoomableHeader;

// Makes one of its descendants, the attached child, scrollable and zoomable: the child is moved
// into a viewport that fills the container; scrolling by bars, wheel, keys, a horizontal drag,
// slots and an edge auto-scroll; zooming by a vertical drag or two zoom buttons. The scroll
// position is kept as fractions across layouts, and "IsScrolling" tells when scrolling starts
// and stops. Headers pinned to its edges stay above the content.
class ZoomableComponent : public DeclarativeUI::SmartComponent,
                          public DeclarativeUI::ISmartComponentListener,
                          public juce::MultiTimer,
                          public CorvaneViewport::IListener
{
public:
    static constexpr int kScrollEndTimer = 0;
    static constexpr int kAutoScrollTimer = 1;
    static constexpr int kScrollEndMs = 500;

    ZoomableComponent(const std::string& name, const std::string& attachedName, bool zooming,
                      bool stretchWidth, bool buttonCombos, bool useKeyboard);
    ~ZoomableComponent() override;

    static std::unique_ptr<ZoomableComponent> Create(const DeclarativeUI::ComponentRequest& request);
    void SetZoomableAttributes(const xml_tools::Node& node, DeclarativeUI::SShared& shared);

    void OnViewportAreaChanged(const juce::Rectangle<int>& area) override;
    virtual void ScrollAttachedChildBy(int axis, int delta);
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component,
                                 const juce::MouseEvent& e) override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    virtual void AdaptToAttachedChild();
    virtual void AutoScroll(int x, int y, int border, int maximumSpeed);
    void timerCallback(int timerId) override;

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void mouseDoubleClick(const juce::MouseEvent& e) override;
    void setVisible(bool visible) override;
    void UpdateShowingState(bool showing) override;
    void UpdateAfterChildrenLoading() override;
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void ApplyChildLayout() override;
    // The attached child is no JUCE child of the container any more: the tree-wide OpenGL calls
    // reach it from here, clipped to the container.
    void RenderOpenGL(juce::Point<int> origin) override;
    void OnOpenGLContextCreated() override;
    void OnOpenGLContextClosing() override;

    void ChildDraggedY(int y);
    void ScrollToTopLeft();
    void ScrollToBottomRight();
    void ScrollToProportion(double x, double y);

    void AddHeader(ZoomableHeader* header);
    void RemoveHeader(ZoomableHeader* header);

    CorvaneViewport& GetViewport() { return *viewport; }
    DeclarativeUI::SmartComponent* GetAttachedChild() const;
    float GetScrollFractionX() const { return fractionX; }
    float GetScrollFractionY() const { return fractionY; }
    int GetAutoScrollStep() const { return autoScrollStep; }
    bool IsScrolling() const { return scrolling; }
    double GetScrollBarWidth() const { return scrollBarWidth; }

    bool scrollXOnDrag = true;
    bool forceScrollToEnd = false;
    bool resizeOnlyOnScaleChange = false;
    bool adaptToChildrenHeight = false;
    bool adaptToChildrenWidth = false;
    int maxHeight = 0;
    int maxWidth = 0;
    int defaultScrollX = 0, defaultScrollY = 0;

private:
    void RecomputeFractions();
    void ApplyZoomToChild(DeclarativeUI::SmartComponent& child, double factor, double d, int anchor,
                          bool vertical);
    juce::Point<int> ToScreen(const juce::MouseEvent& e) const;
    void SetViewPositionClamped(int x, int y);

    std::unique_ptr<CorvaneViewport> viewport;
    std::string attachedName;
    bool zooming;
    bool zoomDragActive = false;
    bool stretchWidth;
    juce::Point<float> mouseDownScreen;
    juce::Point<int> lastDrag{-1, -1};
    float fractionX = 0.0f, fractionY = 0.0f;
    float lastScale = 0.0f;
    int autoScrollStep = 0;
    DeclarativeUI::SmartComponent* zoomIn = nullptr;
    DeclarativeUI::SmartComponent* zoomOut = nullptr;
    bool buttonCombos;
    bool useKeyboard;
    double aspectRatio = -1.0;
    double lastChildAspect = -1.0;
    double scrollBarWidth = 5.0;
    bool scrolling = false;
    std::vector<ZoomableHeader*> headers;
    boost::signals2::signal<void(int)> isScrollingSignal;
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvanelib/src/widgets/CorvaneViewport.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

class ZoomableComponent;

// A strip glued to one edge of a zoomable container that follows the scroll along that edge only:
// a top or bottom header moves sideways with the content, a left or right one up and down.
class ZoomableHeader : public DeclarativeUI::SmartComponent, public CorvaneViewport::IListener
{
public:
    enum Edge : int
    {
        kTop = 1,
        kBottom = 2,
        kLeft = 4,
        kRight = 8,
    };

    // What placement reads of the container's viewport.
    struct ViewportState
    {
        int horizontalScroll = 0, verticalScroll = 0;
        bool showHorizontal = true, showVertical = true;
        bool horizontalBarAtTop = false, verticalBarOnLeft = false;
        int thickness = 0;
    };

    ZoomableHeader(const std::string& name, int edge);
    ~ZoomableHeader() override;

    static std::unique_ptr<ZoomableHeader> Create(const DeclarativeUI::ComponentRequest& request);

    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void OnViewportAreaChanged(const juce::Rectangle<int>& area) override;

    // The header's bounds for a layout place (unscaled), a scale and the viewport's state.
    static juce::Rectangle<int> Place(int edge, const juce::Rectangle<int>& layout, float scale,
                                      const ViewportState& state);

    int GetFixedEdge() const { return fixedEdge; }
    void ForgetContainer() { container = nullptr; }

private:
    juce::Point<int> layoutPosition;
    int fixedEdge;
    ZoomableComponent* container = nullptr;
};

} // namespace Corvane::JuceCorvaneLib

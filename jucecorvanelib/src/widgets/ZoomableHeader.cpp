#include "jucecorvanelib/src/widgets/ZoomableHeader.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/ZoomableComponent.h"

#include <stdexcept>

namespace Corvane::JuceCorvaneLib
{

ZoomableHeader::ZoomableHeader(const std::string& name, int edge) : SmartComponent(name), fixedEdge(edge) {}

ZoomableHeader::~ZoomableHeader()
{
    // A header that dies first leaves its container's list and its viewport's listeners.
    if (container != nullptr)
        container->RemoveHeader(this);
}

std::unique_ptr<ZoomableHeader> ZoomableHeader::Create(const DeclarativeUI::ComponentRequest& request)
{
    const std::string& name = request.name;
    if (request.node.first_attribute("fixed-edge") == nullptr)
        throw CException(name + " : A zoomable header must have fixed-edge attribute.", SL_SOURCE_FILE,
                         __LINE__);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    const std::string edge =
        XMLUtils::GetResolvedAttribute(request.shared, "fixed-edge", &request.node, style).value_or("");
    int value = 0;
    if (edge == "top")
        value = kTop;
    else if (edge == "bottom")
        value = kBottom;
    else if (edge == "left")
        value = kLeft;
    else if (edge == "right")
        value = kRight;
    else
        throw CException(name +
                             " : zoomable header fixed-edge attribute should be one of \"top\", \"bottom\", "
                             "\"left\", \"right\".",
                         SL_SOURCE_FILE, __LINE__);
    return std::make_unique<ZoomableHeader>(name, value);
}

void ZoomableHeader::InitAfterAllGUILoaded(DeclarativeUI::SShared&)
{
    container = dynamic_cast<ZoomableComponent*>(getParentComponent());
    if (container == nullptr)
        throw std::runtime_error("Parent of ZoomableHeader should be a ZoomableComponent");
    setVisible(true);
    container->GetViewport().addChildComponent(this, -1);
    container->AddHeader(this);
    layoutPosition = {layoutBounds[0], layoutBounds[1]};
}

juce::Rectangle<int> ZoomableHeader::Place(int edge, const juce::Rectangle<int>& layout, float scale,
                                           const ViewportState& state)
{
    const int X = static_cast<int>(static_cast<float>(layout.getX()) * scale);
    const int Y = static_cast<int>(static_cast<float>(layout.getY()) * scale);
    const int t = state.thickness;
    int x = X, y = Y;
    switch (edge)
    {
    case kTop:
        x = X - state.horizontalScroll;
        y = state.showHorizontal && state.horizontalBarAtTop ? t : Y;
        break;
    case kBottom:
        x = X - state.horizontalScroll;
        y = state.showHorizontal && !state.horizontalBarAtTop ? Y - t : Y;
        break;
    case kLeft:
        x = state.showVertical && state.verticalBarOnLeft ? t : X;
        y = Y - state.verticalScroll;
        break;
    case kRight:
        x = state.showVertical && !state.verticalBarOnLeft ? X - t : X;
        y = Y - state.verticalScroll;
        break;
    default:
        break;
    }
    return {x, y, static_cast<int>(static_cast<float>(layout.getWidth()) * scale),
            static_cast<int>(static_cast<float>(layout.getHeight()) * scale)};
}

void ZoomableHeader::OnViewportAreaChanged(const juce::Rectangle<int>&)
{
    if (container == nullptr)
        return;
    CorvaneViewport& viewport = container->GetViewport();
    ViewportState state;
    state.horizontalScroll = static_cast<int>(viewport.getHorizontalScrollBar().getCurrentRangeStart());
    state.verticalScroll = static_cast<int>(viewport.getVerticalScrollBar().getCurrentRangeStart());
    state.showHorizontal = viewport.isHorizontalScrollBarShown();
    state.showVertical = viewport.isVerticalScrollBarShown();
    state.horizontalBarAtTop = !viewport.isHorizontalScrollbarAtBottom();
    state.verticalBarOnLeft = !viewport.isVerticalScrollbarOnTheRight();
    state.thickness = viewport.getScrollBarThickness();
    const juce::Rectangle<int> layout(layoutPosition.x, layoutPosition.y, layoutBounds[2], layoutBounds[3]);
    setBounds(Place(fixedEdge, layout, GetScale(), state));
}

} // namespace Corvane::JuceCorvaneLib

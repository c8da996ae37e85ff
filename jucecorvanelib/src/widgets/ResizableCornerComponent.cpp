#include "jucecorvanelib/src/widgets/ResizableCornerComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "logging/Log.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

ResizableCornerComponent::ResizableCornerComponent(const std::string& name, Mode mode_, int minWidth_,
                                                   int minHeight_, int maxHeight_)
    : CornerGrip(name), mode(mode_), minWidth(minWidth_), minHeight(minHeight_), maxHeight(maxHeight_)
{
    constrainer.setMinimumWidth(minWidth);
    constrainer.setMinimumHeight(minHeight);
    if (mode == Mode::Horizontal)
        setMouseCursor(juce::MouseCursor::RightEdgeResizeCursor);
    else if (mode == Mode::Vertical)
        setMouseCursor(juce::MouseCursor::BottomEdgeResizeCursor);
}

std::unique_ptr<ResizableCornerComponent>
ResizableCornerComponent::Create(const DeclarativeUI::ComponentRequest& request)
{
    const xml_tools::Node& node = request.node;
    const auto& constants = request.shared.numericConstants;
    Mode mode = Mode::Free;
    if (const auto* attribute = node.first_attribute("mode"))
    {
        const std::string_view text(attribute->value(), attribute->value_size());
        mode = text == "uniform"      ? Mode::Uniform
               : text == "vertical"   ? Mode::Vertical
               : text == "horizontal" ? Mode::Horizontal
                                      : Mode::Free;
    }
    const auto size = [&](const char* name, double fallback)
    { return static_cast<int>(XMLUtils::GetDoubleAttribute(name, &node, nullptr, constants, fallback)); };
    return std::make_unique<ResizableCornerComponent>(request.name, mode, size("resize-min-width", 0.0),
                                                      size("resize-min-height", 0.0),
                                                      size("resize-max-height", 1073741823.0));
}

void ResizableCornerComponent::mouseDown(const juce::MouseEvent&)
{
    SmartComponent* parent = SmartParent();
    if (parent == nullptr)
        return;
    dragStartBounds = parent->getBounds();
    if (mode == Mode::Uniform)
        constrainer.setFixedAspectRatio(static_cast<double>(parent->getWidth()) / parent->getHeight());
    const float s = GetScale();
    const int available = AvailableHeight(*parent);
    constrainer.setMinimumWidth(static_cast<int>(static_cast<float>(minWidth) * s));
    constrainer.setMinimumHeight(std::min(static_cast<int>(static_cast<float>(minHeight) * s), available));
    constrainer.setMaximumHeight(std::min(static_cast<int>(static_cast<float>(maxHeight) * s), available));
}

void ResizableCornerComponent::mouseDrag(const juce::MouseEvent& e)
{
    SmartComponent* parent = SmartParent();
    if (parent == nullptr)
        return;
    const juce::Point<int> offset = e.getOffsetFromDragStart();
    const int width = dragStartBounds.getWidth() + (mode == Mode::Vertical ? 0 : offset.x);
    const int height = dragStartBounds.getHeight() + (mode == Mode::Horizontal ? 0 : offset.y);
    constrainer.setBoundsForComponent(parent, dragStartBounds.withSize(width, height), false, false, false,
                                      false);
}

void ResizableCornerComponent::mouseUp(const juce::MouseEvent&)
{
    if (SmartParent() != nullptr)
        CTiming timing("Reload Cache after ResizableCornerComponent change",
                       static_cast<int>(ELogLevel::Info));
}

void ResizableCornerComponent::PaintContent(juce::Graphics& g)
{
    getLookAndFeel().drawCornerResizer(g, getWidth(), getHeight(), isMouseOverOrDragging(),
                                       isMouseButtonDown());
}

} // namespace Corvane::JuceCorvaneLib

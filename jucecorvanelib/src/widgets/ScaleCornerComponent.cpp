#include "jucecorvanelib/src/widgets/ScaleCornerComponent.h"

#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"
#include "jucecorvanelib/src/DeclarativeUI/ComponentFactory.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"
#include "jucecorvanelib/src/widgets/IWindowResizer.h"
#include "jucecorvanelib/src/widgets/buttons/Button.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using DeclarativeUI::SmartComponent;

ScaleCornerComponent::ScaleCornerComponent(const std::string& name, DeclarativeUI::UIBuilder* builder_)
    : CornerGrip(name), builder(builder_)
{
    setMouseCursor(juce::MouseCursor::BottomRightCornerResizeCursor);
}

std::unique_ptr<ScaleCornerComponent>
ScaleCornerComponent::Create(const DeclarativeUI::ComponentRequest& request)
{
    auto grip = std::make_unique<ScaleCornerComponent>(request.name, request.builder);
    const xml_tools::Node* style = DeclarativeUI::GetNodePredefinedStyle(request.shared, &request.node);
    grip->minScale = XMLUtils::GetEvaluatedAttribute<float>("min-scale", &request.node, style, grip->minScale,
                                                            request.shared.numericConstants);
    if (auto names = XMLUtils::GetResolvedAttribute(request.shared, "resizers", &request.node, nullptr))
    {
        juce::StringArray parts;
        parts.addTokens(juce::String::fromUTF8(names->c_str()), ",", "");
        for (const juce::String& part : parts)
        {
            if (part.isNotEmpty())
                grip->resizerNames.push_back(part.toStdString());
        }
    }
    return grip;
}

void ScaleCornerComponent::UpdateAfterChildrenLoading()
{
    CornerGrip::UpdateAfterChildrenLoading();
    SmartComponent* parent = SmartParent();
    if (parent == nullptr)
        return;
    resizers.clear();
    SmartComponent* root = builder != nullptr ? builder->GetRootComponent() : nullptr;
    for (const std::string& name : resizerNames)
    {
        SmartComponent* found = root != nullptr ? root->FindChild(name, true) : nullptr;
        if (dynamic_cast<IWindowResizer*>(found) != nullptr)
            resizers.emplace_back(found);
    }
    designWidth = static_cast<float>(parent->getWidth());
}

void ScaleCornerComponent::mouseDown(const juce::MouseEvent&)
{
    SmartComponent* parent = SmartParent();
    if (parent == nullptr)
        return;
    dragStartBounds = parent->getBounds().toFloat();
    constrainer.setFixedAspectRatio(static_cast<double>(parent->getWidth()) / parent->getHeight());
    // The parent paints a snapshot of itself, stretched, until the release.
    parent->frozenInImage.store(true);
    parent->bufferedImageDirty.store(true);
    parent->UpdateBeforePaint();
    parent->repaint();
    const float s = GetScale();
    const int available = AvailableHeight(*parent);
    constrainer.setMinimumWidth(static_cast<int>(dragStartBounds.getWidth() * minScale / s));
    constrainer.setMinimumHeight(
        std::min(static_cast<int>(dragStartBounds.getHeight() * minScale / s), available));
    constrainer.setMaximumHeight(std::min(static_cast<int>(dragStartBounds.getHeight() / s), available));
}

void ScaleCornerComponent::mouseDrag(const juce::MouseEvent& e)
{
    SmartComponent* parent = SmartParent();
    if (parent == nullptr)
        return;
    const juce::Point<float> offset = e.getOffsetFromDragStart().toFloat();
    const int dx = juce::roundToInt(offset.x), dy = juce::roundToInt(offset.y);
    constrainer.setBoundsForComponent(parent,
                                      {0, 0, static_cast<int>(dragStartBounds.getWidth()) + dx,
                                       static_cast<int>(dragStartBounds.getHeight()) + dy},
                                      false, false, false, false);
}

int ScaleCornerComponent::PickResolution(int parentWidth) const
{
    if (builder == nullptr)
        return -1;
    double total = designWidth;
    for (const auto& resizer : resizers)
    {
        const auto* button = dynamic_cast<const Button*>(resizer.getComponent());
        if (button != nullptr && button->GetToggleState())
            total += dynamic_cast<const IWindowResizer*>(button)->widthResize;
    }
    const double current = parentWidth / total;
    const auto& resolutions = builder->GetSharedState().resolutions;
    int picked = -1;
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < resolutions.size(); ++i)
    {
        const double distance = std::abs(resolutions[i].width / total - current);
        if (distance < nearest)
        {
            nearest = distance;
            picked = static_cast<int>(i);
        }
    }
    return picked;
}

void ScaleCornerComponent::mouseUp(const juce::MouseEvent&)
{
    SmartComponent* parent = SmartParent();
    if (parent == nullptr)
        return;
    const int picked = PickResolution(parent->getWidth());
    const int c = picked > 0 ? -10 : 10;
    constrainer.setBoundsForComponent(parent, {0, 0, parent->getWidth() + c, parent->getHeight() + c}, false,
                                      false, false, false);
    parent->frozenInImage.store(false);
    parent->repaint();
    if (picked >= 0)
        builder->SetResolution(builder->GetSharedState().resolutions[static_cast<std::size_t>(picked)].name);
    CTiming timing("Reload Cache after ScaleCornerComponent change", static_cast<int>(ELogLevel::Info));
}

void ScaleCornerComponent::PaintContent(juce::Graphics& g)
{
    const int declared = layoutBounds[2] > 0 ? layoutBounds[2] : getWidth();
    const float q = static_cast<float>(declared) * GetScale() / 4.0f;
    const float w = static_cast<float>(getWidth()), h = static_cast<float>(getHeight());
    for (int k = 1; k <= 3; ++k)
    {
        const float d = static_cast<float>(k) * q;
        g.setColour(juce::Colour(0xFF555555u));
        g.drawLine(w - d, h, w, h - d);
        g.setColour(juce::Colour(0xFFD3D3D3u));
        g.drawLine(w - d - 1.0f, h, w, h - d - 1.0f);
    }
}

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/widgets/CornerGrip.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
class UIBuilder;
} // namespace DeclarativeUI

// The grip that scales the whole interface: dragging it resizes the layout's top component at a
// fixed aspect ratio, between "min-scale" times and once its design size, painting a stretched
// snapshot meanwhile; on release the layout switches to the resolution nearest the new width.
class ScaleCornerComponent : public CornerGrip
{
public:
    ScaleCornerComponent(const std::string& name, DeclarativeUI::UIBuilder* builder);

    // The "scalecornercomponent" element.
    static std::unique_ptr<ScaleCornerComponent> Create(const DeclarativeUI::ComponentRequest& request);

    // Also finds the window resizers it names and takes the parent's width as the design width.
    void UpdateAfterChildrenLoading() override;
    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void PaintContent(juce::Graphics& g) override;

    // The index of the first resolution whose width is nearest the parent's, against the design
    // width plus the growth of the window resizers that are on; -1 without resolutions.
    int PickResolution(int parentWidth) const;

    float minScale = 0.25f;
    std::vector<std::string> resizerNames;
    float GetDesignWidth() const { return designWidth; }

private:
    DeclarativeUI::UIBuilder* builder;
    juce::Rectangle<float> dragStartBounds;
    float designWidth = 0.0f;
    std::vector<juce::Component::SafePointer<DeclarativeUI::SmartComponent>> resizers;
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include "jucecorvanelib/src/DeclarativeUI/SmartComponent.h"

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// A smart component whose outline is a polygon of the layout ("custom-shaped-component"): closed,
// it is filled and clipped to the outline; open, it is a stroked polyline. The outline is kept
// relative to the size, and it is the shape that shadows and child clipping follow.
class CustomShapedComponent : public DeclarativeUI::SmartComponent
{
public:
    // 0 butt, 1 square, 2 rounded: JUCE's end-cap order.
    enum EndCap : int
    {
        Butt = 0,
        Square = 1,
        Rounded = 2,
    };

    CustomShapedComponent(const std::string& name, std::vector<juce::Point<float>> corners, bool closedShape);

    // Throws CException when the element has too few points or an unknown end cap.
    static std::unique_ptr<CustomShapedComponent> Create(const void* node, const std::string& name,
                                                         DeclarativeUI::SShared& shared);

    // Builds the outline relative to the current size from the points, then lays out; nothing
    // while the component has no size.
    void UpdateAfterChildrenLoading() override;
    void ApplyChildLayout() override;
    void PaintContent(juce::Graphics& g) override;
    DrawableShape GetShape() const override;
    DrawableShape GetInnerShape() const override;

    // New corners: the outline is built again by UpdateAfterChildrenLoading.
    void SetPoints(std::vector<juce::Point<float>> corners);
    const juce::Path& GetScaledOutline() const { return scaledOutline; }
    const juce::Path& GetNormalisedOutline() const { return normalisedOutline; }

    bool closed = true;
    bool cubicCorners = false;
    int endCapStyle = Butt;

private:
    void BuildCubicOutline(float r, float w, float h);
    juce::PathStrokeType StrokeType(float width) const;

    std::vector<juce::Point<float>> points;
    juce::Path normalisedOutline;
    juce::Path scaledOutline;
};

} // namespace Corvane::JuceCorvaneLib

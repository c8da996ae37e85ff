#pragma once

#include "jucecorvanelib/src/widgets/CornerGrip.h"

#include <memory>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace DeclarativeUI
{
struct ComponentRequest;
}

// The grip that resizes its parent freely, at a fixed aspect ratio ("mode" "uniform") or along
// one axis ("vertical", "horizontal"), within the declared minimum and maximum sizes.
class ResizableCornerComponent : public CornerGrip
{
public:
    enum class Mode
    {
        Free,
        Uniform,
        Vertical,
        Horizontal,
    };

    ResizableCornerComponent(const std::string& name, Mode mode, int minWidth, int minHeight, int maxHeight);

    // The "resizablecornercomponent" element; its attributes come from the element alone.
    static std::unique_ptr<ResizableCornerComponent> Create(const DeclarativeUI::ComponentRequest& request);

    void mouseDown(const juce::MouseEvent& e) override;
    void mouseDrag(const juce::MouseEvent& e) override;
    void mouseUp(const juce::MouseEvent& e) override;
    void PaintContent(juce::Graphics& g) override;

    Mode GetMode() const { return mode; }

private:
    Mode mode;
    int minWidth;
    int minHeight;
    int maxHeight;
    juce::Rectangle<int> dragStartBounds;
};

} // namespace Corvane::JuceCorvaneLib

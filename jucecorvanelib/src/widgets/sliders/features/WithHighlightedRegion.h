#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/Highlightable.h"
#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include <memory>
#include <utility>

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that marks a sub-range of the travel, kept as two floats in the data
// parameter titled "highlighted-region", and lets the user create and edit it with the mouse;
// switch parameters decide whether it shows and can be edited.
class WithHighlightedRegion : public SliderFeature, public Highlightable
{
public:
    WithHighlightedRegion();
    ~WithHighlightedRegion();

    int GetHighlightParamId() override;
    void Highlight() override;
    void RemoveHighlight() override;

    static void AddAttributesToMap(DeclarativeUI::AttributesMap& map);
    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);
    bool HandleMouseEvent(int kind, const juce::MouseEvent& e, std::uint32_t* paramId);
    void Paint(juce::Graphics& g);

    bool IsShown();
    bool IsHighlightEditable();
    // The region held by the parameter, read as its 8 bytes whole.
    std::pair<float, float> ReadRegion();
    void StoreRegion(float start, float end);

    juce::Colour highlightColour{0xFFFFFF00u};
    bool highlightEditRange = true;
    int regionIndex = -1;
    int highlightOnIndex = -1;
    int highlightEditIndex = -1;
    int highlightHoverIndex = -1;
    float regionStart = -1.0f;
    float regionEnd = -1.0f;
    bool editingStart = false;
    bool displayExtremities = true;
    bool hasHighlight = false;

private:
    struct Signal;

    bool SwitchOn(int index);
    void StoreAroundCurrent(bool clickRule);

    std::unique_ptr<Signal> hasHighlightSignal;
};

} // namespace Corvane::JuceCorvaneLib

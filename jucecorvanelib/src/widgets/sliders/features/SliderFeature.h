#pragma once

#include "jucecorvanelib/src/widgets/sliders/ISlider.h"

#include <juce_graphics/juce_graphics.h>

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

struct SParameterAttribute;

// The base of every behaviour mixin that a slider type stacks onto its view. A mixin reaches its
// slider through GetSlider and offers, besides these virtuals, plain hooks (SetAttributes,
// ParamChanged, Paint, HitTest, FillTooltipInfo, HandleMouseEvent, HandleMouseWheel,
// GetDragSensitivity, AdjustDraggedValue, a static AddAttributesToMap) that the composer calls
// by name, mixin after mixin in the type's order.
class SliderFeature
{
public:
    static constexpr int kNoPopupPosition = INT_MAX;
    // GetDragSensitivity's "no opinion"; AdjustDraggedValue's is a value of -1.
    static constexpr float kNoSensitivity = 1000.0f;
    static constexpr float kNoValue = -1.0f;

    virtual ISlider& GetSlider() = 0;
    virtual const ISlider& GetSlider() const = 0;
    // A value text that replaces the parameter's own; empty means no opinion.
    virtual std::string GetValueText(float normalisedValue);
    // Where the slider's popup is anchored; (kNoPopupPosition, kNoPopupPosition) means none.
    virtual juce::Point<int> GetPopupPosition();

    // The list index of the bound parameter with that title, -1 when no title matches.
    static int FindParamTitle(const SParameterAttribute& parameters, std::string_view title);

protected:
    ~SliderFeature() = default;

    // The id at a list index; kNoParam, logged, outside the list.
    std::uint32_t ParamIdAt(int index) const;
    // A parameter's normalised value as the slider shows it (mirrored when reversed).
    float SliderPosition(std::uint32_t paramId);
    std::uint32_t ShownId() const { return GetSlider().ShownParamId(); }
    // Writes through the slider's mapping when it has its own, else the parameter's; not fine.
    void WritePosition(std::uint32_t paramId, float position);
};

} // namespace Corvane::JuceCorvaneLib

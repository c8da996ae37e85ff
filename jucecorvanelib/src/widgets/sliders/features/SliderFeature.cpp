#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"

namespace Corvane::JuceCorvaneLib
{

std::string SliderFeature::GetValueText(float)
{
    return {};
}

juce::Point<int> SliderFeature::GetPopupPosition()
{
    return {kNoPopupPosition, kNoPopupPosition};
}

int SliderFeature::FindParamTitle(const SParameterAttribute& parameters, std::string_view title)
{
    for (std::size_t i = 0; i < parameters.paramNames.size(); ++i)
    {
        if (parameters.paramNames[i] == title)
            return static_cast<int>(i);
    }
    return -1;
}

std::uint32_t SliderFeature::ParamIdAt(int index) const
{
    return GetSlider().GetParamIdFromIdx(index);
}

float SliderFeature::SliderPosition(std::uint32_t paramId)
{
    return GetSlider().PositionOf(paramId);
}

void SliderFeature::WritePosition(std::uint32_t paramId, float position)
{
    GetSlider().SetValueWithMapping(paramId, true, false, position);
}

} // namespace Corvane::JuceCorvaneLib

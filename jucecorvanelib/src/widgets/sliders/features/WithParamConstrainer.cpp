#include "jucecorvanelib/src/widgets/sliders/features/WithParamConstrainer.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <limits>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

void WithParamConstrainer::AddAttributesToMap(AttributesMap& map)
{
    using W = WithParamConstrainer;
    map.DefReadWrite<W, float>("constrain-upper-margin", &W::upperMargin, 0.0f)
        .DefReadWrite<W, float>("constrain-lower-margin", &W::lowerMargin, 0.0f);
}

void WithParamConstrainer::SetAttributes(const xml_tools::Node* node, const std::string& name,
                                         SShared& shared, const SParameterAttribute& parameters)
{
    upperIndex = FindParamTitle(parameters, "constrain-upper");
    lowerIndex = FindParamTitle(parameters, "constrain-lower");
    if (upperIndex == -1 && lowerIndex == -1)
        throw CException("(" + name +
                             ") WithParamConstrainer requires at least a multiple-param with title "
                             "\"constrain-upper\" or \"constrain-lower\"",
                         "jucecorvanelib/src/widgets/sliders/features/WithParamConstrainer", __LINE__);
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    constexpr float kMaxFloat = std::numeric_limits<float>::max();
    upperMargin = XMLUtils::GetEvaluatedAttribute<float>("constrain-upper-margin", node, style, 0.0f,
                                                         shared.numericConstants, kMaxFloat);
    lowerMargin = XMLUtils::GetEvaluatedAttribute<float>("constrain-lower-margin", node, style, 0.0f,
                                                         shared.numericConstants, kMaxFloat);
}

void WithParamConstrainer::ParamChanged(std::uint32_t paramId)
{
    if (paramId == ISlider::kNoParam)
        return;
    if (paramId == IdOf(upperIndex))
        upperBound = SliderPosition(paramId) - upperMargin;
    else if (paramId == IdOf(lowerIndex))
        lowerBound = SliderPosition(paramId) + lowerMargin;
}

ISlider::DraggedValue WithParamConstrainer::AdjustDraggedValue(std::uint32_t paramId, float start,
                                                               float delta)
{
    if (paramId == IdOf(upperIndex) || paramId == IdOf(lowerIndex))
        return {kNoValue, false};
    return {std::max(std::min(start + delta, upperBound), lowerBound), false};
}

} // namespace Corvane::JuceCorvaneLib

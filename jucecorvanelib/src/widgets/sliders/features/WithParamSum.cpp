#include "jucecorvanelib/src/widgets/sliders/features/WithParamSum.h"

#include "basictools/CException.h"
#include "jucecorvanelib/src/DeclarativeUI/AttributesMap.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvanelib/src/DeclarativeUI/SParameterAttribute.h"
#include "jucecorvanelib/src/DeclarativeUI/SShared.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

using namespace DeclarativeUI;

namespace
{
constexpr const char* kSourceUnit = "jucecorvanelib/src/widgets/sliders/features/WithParamSum";
}

void WithParamSum::SetAttributes(const xml_tools::Node* node, const std::string& name, SShared& shared,
                                 const SParameterAttribute& parameters)
{
    const xml_tools::Node* style = GetNodePredefinedStyle(shared, node);
    baseIndex = FindParamTitle(parameters, "sum-base");
    offsetIndex = FindParamTitle(parameters, "sum-offset");
    const int result = FindParamTitle(parameters, "sum-result");
    resultIndex = result == -1 ? 0 : result;
    if (baseIndex == -1 || offsetIndex == -1)
        throw CException("(" + name +
                             ") WithParamSum misses multiple-param with title \"sum-base\" or \"sum-offset\"",
                         kSourceUnit, __LINE__);
    sumMappedValues =
        XMLUtils::GetBoolAttribute("sum-mapped-values", node, style, false, shared.numericConstants);
    const std::string type =
        XMLUtils::GetResolvedAttribute(shared, "sum-offset-type", node, style).value_or("");
    if (type == "positive")
        offsetType = Positive;
    else if (type == "negative")
        offsetType = Negative;
    else if (type == "bipolar" || type.empty())
        offsetType = Bipolar;
    else
        throw CException("(" + name + ") WithParamSum invalid offset type " + type, kSourceUnit, __LINE__);
}

float WithParamSum::ReadTerm(std::uint32_t paramId, bool offset)
{
    const float v = SliderPosition(paramId);
    if (sumMappedValues)
        return ISlider::MapValue(GetSlider().ControllerOf(paramId).GetMapping(), v);
    if (!offset)
        return v;
    // The negative type reads the offset as v - 1 so that reading and writing agree: position 1
    // is a zero offset and the offset stays in [-1, 0].
    switch (offsetType)
    {
    case Positive:
        return v;
    case Negative:
        return v - 1.0f;
    case Bipolar:
        break;
    }
    return 2.0f * v - 1.0f;
}

void WithParamSum::WriteTerm(std::uint32_t paramId, bool offset, float value)
{
    float target = value;
    if (sumMappedValues)
        target = ISlider::UnmapValue(GetSlider().ControllerOf(paramId).GetMapping(), value);
    else if (offset)
        target = offsetType == Positive ? value : offsetType == Negative ? value + 1.0f : value / 2.0f + 0.5f;
    if (target == SliderPosition(paramId))
        return;
    bool& flag = offset ? updatingOffset : updatingResult;
    flag = true;
    try
    {
        GetSlider().SetValueWithMapping(paramId, true, false, std::clamp(target, 0.0f, 1.0f));
    }
    catch (...)
    {
        flag = false;
        throw;
    }
    flag = false;
}

void WithParamSum::ParamChanged(std::uint32_t paramId)
{
    if (updatingResult || updatingOffset)
        return;
    const std::uint32_t base = ParamIdAt(baseIndex);
    const std::uint32_t offset = ParamIdAt(offsetIndex);
    const std::uint32_t result = ParamIdAt(resultIndex);
    if (paramId == ISlider::kNoParam)
        return;
    if (paramId == offset)
    {
        WriteTerm(result, false, ReadTerm(base, false) + ReadTerm(offset, true));
        return;
    }
    // The parameter controllers of this system never report a held state.
    if (paramId == base || paramId == result)
        WriteTerm(offset, true, ReadTerm(result, false) - ReadTerm(base, false));
}

} // namespace Corvane::JuceCorvaneLib

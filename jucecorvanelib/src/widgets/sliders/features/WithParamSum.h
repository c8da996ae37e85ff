#pragma once

#include "jucecorvanelib/src/widgets/sliders/features/SliderFeature.h"

namespace Corvane::JuceCorvaneLib
{
namespace DeclarativeUI
{
class AttributesMap;
class SShared;
} // namespace DeclarativeUI

// A slider feature that keeps three bound parameters in the relation result = base + offset:
// a new offset rewrites the result, a new base or result rewrites the offset.
class WithParamSum : public SliderFeature
{
public:
    enum ParamSumOffsetType : int
    {
        Positive = 0,
        Negative = 1,
        Bipolar = 2,
    };

    void SetAttributes(const xml_tools::Node* node, const std::string& name, DeclarativeUI::SShared& shared,
                       const SParameterAttribute& parameters);
    void ParamChanged(std::uint32_t paramId);

    int baseIndex = -1;
    int offsetIndex = -1;
    int resultIndex = 0;
    ParamSumOffsetType offsetType = Bipolar;
    bool sumMappedValues = false;
    bool updatingResult = false;
    bool updatingOffset = false;

private:
    float ReadTerm(std::uint32_t paramId, bool offset);
    void WriteTerm(std::uint32_t paramId, bool offset, float value);
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

// Conversions of a parameter's value between its scaled form (the parameter's own terms: a register
// value, a gain, a sample rate, a buffer size, an index into its options) and the normalised 0..1 form
// the controls and the parameter store work with. They read the description only and keep no state.

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "slcc/src/Controller/SUSBParameterInfo.h"

namespace Corvane
{

// Scaled to normalised; 0 when the description has no conversion (logged under "parameters").
// A sample-rate or buffer-size item that is not a number throws std::invalid_argument or
// std::out_of_range.
float GetNormalizedParamValue(const SUSBParameterInfo& info, float scaled);

// Normalised to scaled; 0 when the description has no conversion (logged under "parameters").
float GetScaledParamValue(const SUSBParameterInfo& info, float normalized);

// The mapping route alone: range normalisation unless the mapping has its own range, Unmap,
// mirroring when inverted, clamping to 0..1.
float NormalizeThroughMapping(const MappingTools::PotardMappingHolder& mapping, float scaled);

// The mapping route alone: mirroring when inverted, clamping to 0..1, Map, range scaling unless the
// mapping has its own range.
float ScaleThroughMapping(const MappingTools::PotardMappingHolder& mapping, float normalized);

} // namespace Corvane

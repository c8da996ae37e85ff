#pragma once

#include <functional>

namespace Corvane::JuceCorvaneLib
{

// One step of a stepper over the values 0 … count - 1 of a discrete parameter: the current index
// moves by `step`, wrapping around or held within [low, high], and then on past skipped values
// in the direction of the step (upwards for a step of 1 or more). Without wrap the search stops
// where the clamp holds it, so a skipped end value may be the answer; with wrap it gives up after
// one round when every value is skipped and answers the first index it reached.
int StepDiscreteIndex(int current, int count, int step, bool wrap, int low, int high,
                      const std::function<bool(int)>& skipped);

// The index of a normalised value among `count` discrete values: the whole part of value × count,
// held within 0 … count - 1 (0 when count is below 1).
int DiscreteIndexOf(float normalised, int count);

} // namespace Corvane::JuceCorvaneLib

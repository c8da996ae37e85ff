#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvane::MappingTools
{

// Frequencies in equal semitone steps: position 0 is f0 and the travel spans N - 1 semitones.
// Gives final values (own range).
class SemiToneToFreqMapping : public IPotardMapping
{
public:
    static constexpr int kKind = 15;

    // The reciprocals are computed once by the caller so Map and Unmap only multiply.
    SemiToneToFreqMapping(float baseFrequency, float semitoneSpan, float inverseTwelve, float inverseBase,
                          float inverseSpan)
        : f0(baseFrequency), span(semitoneSpan), invTwelve(inverseTwelve), invF0(inverseBase),
          invSpan(inverseSpan)
    {
    }

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return f0; }
    float GetRizovi() const override { return span + 1.0f; }
    bool HasOwnRange() const override { return true; }

private:
    float f0;
    float span; // N - 1
    float invTwelve;
    float invF0;
    float invSpan;
};

} // namespace Corvane::MappingTools

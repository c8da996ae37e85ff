#pragma once

// How a linear convolution of two lengths runs: which input is the long one, the direct or FFT method,
// the chunks of the direct method and the order and sections of the FFT method. The buffer-size query
// and the convolution decide from the same plan, so they never disagree.

#include "signalprocessing/SignalPrimitives.h"

#include <cstdint>

namespace Corvane::SignalPrimitives
{

class ConvolutionPlan
{
public:
    enum class Method
    {
        DirectOnePass,
        DirectChunked,
        FftWhole,
        FftSections
    };

    static constexpr std::int64_t kChunk = 4096;

    // Lengths of at least 1 and a method code of at most 2 (the caller has checked them).
    ConvolutionPlan(std::int32_t len1, std::int32_t len2, ConvolutionAlgorithm algorithm);

    bool FirstIsLong() const { return m_firstIsLong; }
    std::int64_t LongLength() const { return m_long; }
    std::int64_t ShortLength() const { return m_short; }
    std::int64_t ResultLength() const { return m_long + m_short - 1; }
    Method Kind() const { return m_method; }
    bool UsesFft() const { return m_method == Method::FftWhole || m_method == Method::FftSections; }

    // FFT method: the order n of the transform, N = 2^n.
    int Order() const { return m_order; }
    std::int64_t FftLength() const { return std::int64_t{1} << m_order; }
    // Sections: output samples per section and their number.
    std::int64_t SectionLength() const { return FftLength() - m_short + 1; }
    std::int64_t SectionCount() const { return (ResultLength() + FftLength() - m_short) / SectionLength(); }

private:
    bool m_firstIsLong;
    std::int64_t m_long;
    std::int64_t m_short;
    Method m_method;
    int m_order = 0;
};

} // namespace Corvane::SignalPrimitives

#include "signalprocessing/fft/ConvolutionPlan.h"

namespace Corvane::SignalPrimitives
{
namespace
{

int CeilLog2(std::int64_t x)
{
    int n = 0;
    while ((std::int64_t{1} << n) < x)
        ++n;
    return n;
}

} // namespace

ConvolutionPlan::ConvolutionPlan(std::int32_t len1, std::int32_t len2, ConvolutionAlgorithm algorithm)
    : m_firstIsLong(len1 >= len2), m_long(len1 >= len2 ? len1 : len2), m_short(len1 >= len2 ? len2 : len1)
{
    const bool fftByThreshold = ResultLength() >= 512 && m_short >= 64;
    if (algorithm == 2 || (algorithm == 0 && fftByThreshold))
    {
        // From three times the short length on, overlap-save sections keep the transform at 4 to 8
        // times the short length whatever the long one is.
        if (m_long < 3 * m_short)
        {
            m_method = Method::FftWhole;
            m_order = CeilLog2(ResultLength());
        }
        else
        {
            m_method = Method::FftSections;
            m_order = CeilLog2(2 * m_short) + 1;
        }
    }
    else if (algorithm == 0 && m_long >= kChunk)
        m_method = Method::DirectChunked;
    else
        m_method = Method::DirectOnePass;
}

} // namespace Corvane::SignalPrimitives

#include "devicelib/PixelRgb565StreamConverter.h"

#include <cmath>

namespace Corvane::SonicLoomLib
{

namespace
{
uint32_t Widen(unsigned value, double factor)
{
    return static_cast<uint32_t>(std::floor(value * factor + 0.5));
}
} // namespace

std::vector<uint32_t> PixelRgb565StreamConverter::Convert(const std::vector<uint8_t>& stream)
{
    constexpr double kFiveBits = 255.0 / 31.0;
    constexpr double kSixBits = 255.0 / 63.0;
    std::vector<uint32_t> pixels;
    pixels.reserve(stream.size() / 2);
    for (size_t i = 0; i + 1 < stream.size(); i += 2)
    {
        const unsigned lo = stream[i];
        const unsigned hi = stream[i + 1];
        const uint32_t red = Widen(hi >> 3, kFiveBits);
        const uint32_t green = Widen(((hi << 3) & 0x3F) | (lo >> 5), kSixBits);
        const uint32_t blue = Widen(lo & 0x1F, kFiveBits);
        pixels.push_back(0xFFu | red << 8 | green << 16 | blue << 24);
    }
    return pixels;
}

} // namespace Corvane::SonicLoomLib

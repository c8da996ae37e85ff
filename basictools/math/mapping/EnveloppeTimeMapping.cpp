#include "basictools/math/mapping/EnveloppeTimeMapping.h"

#include <cmath>

namespace Corvane::MappingTools
{

namespace
{
constexpr int kSegments = 20;
constexpr float kCurve[kSegments + 1] = {
    0.0f,        0.00027507564f, 0.0010502888f, 0.0021755984f, 0.0035509765f, 0.005501513f, 0.008077221f,
    0.01192828f, 0.017554827f,   0.025682062f,  0.037835404f,  0.049538624f,  0.07797144f,  0.09225037f,
    0.1501913f,  0.19727924f,    0.29808196f,   0.37982947f,   0.5333717f,    0.6857886f,   1.0f};
} // namespace

float EnveloppeTimeMapping::Map(float x) const
{
    if (x >= 1.0f)
        return 1.0f;
    if (!(x > 0.0f))
        return 0.0f;
    const float t = kSegments * x;
    int i = static_cast<int>(t);
    // 20 x may round up to 20 just below x = 1; stay on the last segment.
    if (i > kSegments - 1)
        i = kSegments - 1;
    return kCurve[i] + (kCurve[i + 1] - kCurve[i]) * (t - static_cast<float>(i));
}

float EnveloppeTimeMapping::Unmap(float y) const
{
    if (y >= 1.0f)
        return 1.0f;
    if (!(y > 0.0f))
        return 0.0f;
    int i = 0;
    while (i < kSegments - 1 && !(y <= kCurve[i + 1]))
        ++i;
    return (static_cast<float>(i) + (y - kCurve[i]) / (kCurve[i + 1] - kCurve[i])) * 0.05f;
}

} // namespace Corvane::MappingTools

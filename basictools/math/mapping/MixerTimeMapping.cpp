#include "basictools/math/mapping/MixerTimeMapping.h"

namespace Corvane::MappingTools
{

namespace
{
constexpr int kSegments = 9;
constexpr float kCurve[kSegments + 1] = {0.0f,         0.0014065391f, 0.0041949414f, 0.008587291f,
                                         0.019222703f, 0.03842073f,   0.09179519f,   0.28584823f,
                                         0.55262184f,  1.0f};
} // namespace

float MixerTimeMapping::Map(float x) const
{
    if (x >= 1.0f)
        return 1.0f;
    if (!(x >= 0.0f))
        return 0.0f;
    const float t = kSegments * x;
    int i = static_cast<int>(t);
    if (i > kSegments - 1)
        i = kSegments - 1;
    return kCurve[i] + (kCurve[i + 1] - kCurve[i]) * (t - static_cast<float>(i));
}

float MixerTimeMapping::Unmap(float y) const
{
    if (y >= 1.0f)
        return 1.0f;
    if (!(y >= 0.0f))
        return 0.0f;
    int i = 0;
    while (i < kSegments - 1 && !(y <= kCurve[i + 1]))
        ++i;
    return (static_cast<float>(i) + (y - kCurve[i]) / (kCurve[i + 1] - kCurve[i])) * 0.11111111f;
}

} // namespace Corvane::MappingTools

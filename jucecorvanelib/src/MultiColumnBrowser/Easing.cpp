#include "jucecorvanelib/src/MultiColumnBrowser/Easing.h"

#include <array>
#include <cmath>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

namespace
{

constexpr std::array<std::string_view, 31> kNames = {"Linear",
                                                     "InQuad",
                                                     "OutQuad",
                                                     "InOutQuad",
                                                     "InCubic",
                                                     "OutCubic",
                                                     "InOutCubic",
                                                     "InQuart",
                                                     "OutQuart",
                                                     "InOutQuart",
                                                     "InQuint",
                                                     "OutQuint",
                                                     "InOutQuint",
                                                     "SineEaseIn",
                                                     "SineEaseOut",
                                                     "SineEaseInOut",
                                                     "CircularEaseIn",
                                                     "CircularEaseOut",
                                                     "CircularEaseInOut",
                                                     "ExponentialEaseIn",
                                                     "ExponentialEaseOut",
                                                     "ExponentialEaseInOut",
                                                     "ElasticEaseIn",
                                                     "ElasticEaseOut",
                                                     "ElasticEaseInOut",
                                                     "BackEaseIn",
                                                     "BackEaseOut",
                                                     "BackEaseInOut",
                                                     "BounceEaseIn",
                                                     "BounceEaseOut",
                                                     "BounceEaseInOut"};

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.57079633f;
constexpr float kThirteenHalfPi = 20.420353f;
constexpr float kThirteenPi = 40.840706f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kSixth = 0.16666667f;

// The comparisons are made in double precision, the arithmetic in float.
float Bounce(float x)
{
    const double d = x;
    if (d < 4.0 / 11.0)
        return 7.5625f * x * x;
    if (d < 8.0 / 11.0)
        return 9.075f * x * x - 9.9f * x + 3.4f;
    if (d < 0.9)
        return 12.066482f * x * x - 19.635458f * x + 8.898061f;
    return 10.8f * x * x - 20.52f * x + 10.72f;
}

float Cube(float x)
{
    return x * x * x;
}

} // namespace

int ParseEasingType(const std::string& name)
{
    if (name.size() < 6 || name.size() > 20)
        return Linear;
    for (std::size_t type = 0; type < kNames.size(); ++type)
    {
        if (kNames[type] == name)
            return static_cast<int>(type);
    }
    return Linear;
}

float ComputeEasing(int type, float p)
{
    switch (type)
    {
    case InQuad:
        return p * p;
    case OutQuad:
        return (2.0f - p) * p;
    case InOutQuad:
        return p < 0.5f ? 2.0f * p * p : (4.0f - 2.0f * p) * p - 1.0f;
    case InCubic:
        return Cube(p);
    case OutCubic:
        return Cube(p - 1.0f) + 1.0f;
    case InOutCubic:
        return p < 0.5f ? 4.0f * Cube(p) : 0.5f * Cube(2.0f * p - 2.0f) + 1.0f;
    case InQuart:
        return p * p * p * p;
    case OutQuart:
        return (1.0f - p) * Cube(p - 1.0f) + 1.0f;
    case InOutQuart:
    {
        if (p < 0.5f)
            return 8.0f * p * p * p * p;
        const float f = p - 1.0f;
        return 1.0f - 8.0f * f * f * f * f;
    }
    case InQuint:
        return p * p * p * p * p;
    case OutQuint:
    {
        const float f = p - 1.0f;
        return f * f * f * f * f + 1.0f;
    }
    case InOutQuint:
    {
        if (p < 0.5f)
            return 16.0f * p * p * p * p * p;
        const float f = 2.0f * p - 2.0f;
        return 0.5f * f * f * f * f * f + 1.0f;
    }
    case SineEaseIn:
        return std::sin((p - 1.0f) * kHalfPi) + 1.0f;
    case SineEaseOut:
        return std::sin(p * kHalfPi);
    case SineEaseInOut:
        return 0.5f - 0.5f * std::cos(p * kPi);
    case CircularEaseIn:
        return 1.0f - std::sqrt(1.0f - p * p);
    case CircularEaseOut:
        return std::sqrt((2.0f - p) * p);
    case CircularEaseInOut:
        return p < 0.5f ? 0.5f - 0.5f * std::sqrt(1.0f - 4.0f * p * p)
                        : 0.5f * std::sqrt((2.0f * p - 1.0f) * (3.0f - 2.0f * p)) + 0.5f;
    case ExponentialEaseIn:
        return p == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * p - 10.0f);
    case ExponentialEaseOut:
        return p == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * p);
    case ExponentialEaseInOut:
        if (p == 0.0f || p == 1.0f)
            return p;
        return p < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * p - 10.0f)
                        : 1.0f - 0.5f * std::pow(2.0f, 10.0f - 20.0f * p);
    case ElasticEaseIn:
        return std::sin(kThirteenHalfPi * p) * std::pow(2.0f, 10.0f * p - 10.0f);
    case ElasticEaseOut:
        return std::sin(-kThirteenHalfPi * (p + 1.0f)) * std::pow(2.0f, -10.0f * p) + 1.0f;
    case ElasticEaseInOut:
        return p < 0.5f ? 0.5f * std::sin(kThirteenPi * p) * std::pow(2.0f, 20.0f * p - 10.0f)
                        : 0.5f * std::sin(-kThirteenPi * p) * std::pow(2.0f, 10.0f - 20.0f * p) + 1.0f;
    case BackEaseIn:
        return Cube(p) - p * std::sin(kPi * p) * kSixth;
    case BackEaseOut:
    {
        const float f = 1.0f - p;
        return 1.0f - Cube(f) + f * std::sin(kPi * f) * kSixth;
    }
    case BackEaseInOut:
    {
        if (p < 0.5f)
            return 4.0f * Cube(p) - p * std::sin(kTwoPi * p);
        const float g = 2.0f - 2.0f * p;
        return 1.0f - 0.5f * g * (g * g - std::sin(kPi * g));
    }
    case BounceEaseIn:
        return 1.0f - Bounce(1.0f - p);
    case BounceEaseOut:
        return Bounce(p);
    case BounceEaseInOut:
        return p < 0.5f ? 0.5f - 0.5f * Bounce(1.0f - 2.0f * p) : 0.5f * Bounce(2.0f * p - 1.0f) + 0.5f;
    default:
        return p;
    }
}

} // namespace Corvane::JuceCorvaneLib

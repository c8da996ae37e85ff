// The easing curves: every name gives its type, and every type follows its curve, computed here
// in double precision from the textbook forms of the curves.

#include "jucecorvanelib/src/MultiColumnBrowser/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{
namespace
{

constexpr double kPi = 3.14159265358979323846;

double Bounce(double x)
{
    if (x < 4.0 / 11.0)
        return 121.0 / 16.0 * x * x;
    if (x < 8.0 / 11.0)
        return 363.0 / 40.0 * x * x - 99.0 / 10.0 * x + 17.0 / 5.0;
    if (x < 0.9)
        return 4356.0 / 361.0 * x * x - 35442.0 / 1805.0 * x + 16061.0 / 1805.0;
    return 54.0 / 5.0 * x * x - 513.0 / 25.0 * x + 268.0 / 25.0;
}

struct Curve
{
    const char* name;
    int type;
    std::function<double(double)> f;
};

const std::vector<Curve>& Curves()
{
    static const std::vector<Curve> curves = {
        {"Linear", 0, [](double p) { return p; }},
        {"InQuad", 1, [](double p) { return std::pow(p, 2); }},
        {"OutQuad", 2, [](double p) { return 1 - std::pow(1 - p, 2); }},
        {"InOutQuad", 3, [](double p) { return p < 0.5 ? 2 * p * p : 1 - std::pow(-2 * p + 2, 2) / 2; }},
        {"InCubic", 4, [](double p) { return std::pow(p, 3); }},
        {"OutCubic", 5, [](double p) { return 1 - std::pow(1 - p, 3); }},
        {"InOutCubic", 6,
         [](double p) { return p < 0.5 ? 4 * std::pow(p, 3) : 1 - std::pow(-2 * p + 2, 3) / 2; }},
        {"InQuart", 7, [](double p) { return std::pow(p, 4); }},
        {"OutQuart", 8, [](double p) { return 1 - std::pow(1 - p, 4); }},
        {"InOutQuart", 9,
         [](double p) { return p < 0.5 ? 8 * std::pow(p, 4) : 1 - std::pow(-2 * p + 2, 4) / 2; }},
        {"InQuint", 10, [](double p) { return std::pow(p, 5); }},
        {"OutQuint", 11, [](double p) { return 1 - std::pow(1 - p, 5); }},
        {"InOutQuint", 12,
         [](double p) { return p < 0.5 ? 16 * std::pow(p, 5) : 1 - std::pow(-2 * p + 2, 5) / 2; }},
        {"SineEaseIn", 13, [](double p) { return 1 - std::cos(p * kPi / 2); }},
        {"SineEaseOut", 14, [](double p) { return std::sin(p * kPi / 2); }},
        {"SineEaseInOut", 15, [](double p) { return -(std::cos(kPi * p) - 1) / 2; }},
        {"CircularEaseIn", 16, [](double p) { return 1 - std::sqrt(1 - p * p); }},
        {"CircularEaseOut", 17, [](double p) { return std::sqrt(1 - std::pow(p - 1, 2)); }},
        {"CircularEaseInOut", 18,
         [](double p)
         {
             return p < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * p, 2))) / 2
                            : (std::sqrt(1 - std::pow(-2 * p + 2, 2)) + 1) / 2;
         }},
        {"ExponentialEaseIn", 19, [](double p) { return p == 0 ? 0 : std::pow(2, 10 * p - 10); }},
        {"ExponentialEaseOut", 20, [](double p) { return p == 1 ? 1 : 1 - std::pow(2, -10 * p); }},
        {"ExponentialEaseInOut", 21,
         [](double p)
         {
             if (p == 0 || p == 1)
                 return p;
             return p < 0.5 ? std::pow(2, 20 * p - 10) / 2 : (2 - std::pow(2, -20 * p + 10)) / 2;
         }},
        {"ElasticEaseIn", 22,
         [](double p) { return std::sin(13 * kPi / 2 * p) * std::pow(2, 10 * (p - 1)); }},
        {"ElasticEaseOut", 23,
         [](double p) { return std::sin(-13 * kPi / 2 * (p + 1)) * std::pow(2, -10 * p) + 1; }},
        {"ElasticEaseInOut", 24,
         [](double p)
         {
             return p < 0.5 ? 0.5 * std::sin(13 * kPi * p) * std::pow(2, 10 * (2 * p - 1))
                            : 0.5 * (std::sin(-13 * kPi * p) * std::pow(2, -10 * (2 * p - 1)) + 2);
         }},
        {"BackEaseIn", 25, [](double p) { return p * p * p - p * std::sin(p * kPi) / 6; }},
        {"BackEaseOut", 26,
         [](double p)
         {
             const double f = 1 - p;
             return 1 - (f * f * f - f * std::sin(f * kPi) / 6);
         }},
        {"BackEaseInOut", 27,
         [](double p)
         {
             if (p < 0.5)
             {
                 const double f = 2 * p;
                 return 0.5 * (f * f * f - f * std::sin(f * kPi));
             }
             const double f = 1 - (2 * p - 1);
             return 0.5 * (1 - (f * f * f - f * std::sin(f * kPi))) + 0.5;
         }},
        {"BounceEaseIn", 28, [](double p) { return 1 - Bounce(1 - p); }},
        {"BounceEaseOut", 29, [](double p) { return Bounce(p); }},
        {"BounceEaseInOut", 30,
         [](double p) { return p < 0.5 ? 0.5 * (1 - Bounce(1 - 2 * p)) : 0.5 * Bounce(2 * p - 1) + 0.5; }},
    };
    return curves;
}

TEST(Easing, EveryNameGivesItsTypeAndEveryTypeFollowsItsCurve)
{
    ASSERT_EQ(Curves().size(), 31u);
    for (const Curve& curve : Curves())
    {
        EXPECT_EQ(ParseEasingType(curve.name), curve.type) << curve.name;
        for (int step = 0; step <= 20; ++step)
        {
            const double p = step / 20.0;
            EXPECT_NEAR(ComputeEasing(curve.type, static_cast<float>(p)), curve.f(p), 2e-5)
                << curve.name << " at " << p;
        }
    }
}

TEST(Easing, OtherNamesAreLinearAndOtherTypesGiveTheProgressBack)
{
    for (const char* name : {"", "inquad", "INQUAD", "InQuad ", "Quad", "BounceEaseInOutExtra", "Linear"})
        EXPECT_EQ(ParseEasingType(name), 0) << '"' << name << '"';
    EXPECT_EQ(ComputeEasing(99, 0.3f), 0.3f);
    EXPECT_EQ(ComputeEasing(-1, 0.7f), 0.7f);

    // Exact ends where the curves are defined by cases, and the back curves' small dip.
    EXPECT_EQ(ComputeEasing(ExponentialEaseIn, 0.0f), 0.0f);
    EXPECT_EQ(ComputeEasing(ExponentialEaseOut, 1.0f), 1.0f);
    for (int type : {BackEaseIn, BackEaseOut})
    {
        EXPECT_NEAR(ComputeEasing(type, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ComputeEasing(type, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_NEAR(ComputeEasing(BackEaseIn, 0.27f), -0.014f, 0.001f);
    EXPECT_NEAR(ComputeEasing(BackEaseIn, 0.27f), 1.0f - ComputeEasing(BackEaseOut, 0.73f), 1e-6f);
}

} // namespace
} // namespace Corvane::JuceCorvaneLib

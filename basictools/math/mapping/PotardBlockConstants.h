#pragma once

// Constants of the polynomial approximations of ln and exp shared by every processor level, so that
// the vector forms and their scalar model compute the very same formulas.
namespace Corvane::MappingTools::PotardBlockConstants
{

constexpr float kMinNormal = 1.17549435e-38f;
constexpr float kSqrtHalf = 0.707106781186547524f;
constexpr float kLn2 = 0.6931472f;
constexpr float kLog2e = 1.442695f;
constexpr float kExpLimit = 88.37626f;

constexpr float kLogP0 = 7.0376836292E-2f;
constexpr float kLogP1 = -1.1514610310E-1f;
constexpr float kLogP2 = 1.1676998740E-1f;
constexpr float kLogP3 = -1.2420140846E-1f;
constexpr float kLogP4 = 1.4249322787E-1f;
constexpr float kLogP5 = -1.6668057665E-1f;
constexpr float kLogP6 = 2.0000714765E-1f;
constexpr float kLogP7 = -2.4999993993E-1f;
constexpr float kLogP8 = 3.3333331174E-1f;

// ln m = 2 atanh s with s = (m - 1) / (m + 1): for m in sqrt(1/2)..sqrt(2), |s| < 0.172 and three
// terms past the first leave an error below 3e-8, cheaper than the series in m - 1 above.
constexpr float kAtanhP0 = 2.0f / 7.0f;
constexpr float kAtanhP1 = 2.0f / 5.0f;
constexpr float kAtanhP2 = 2.0f / 3.0f;

constexpr float kExpP0 = 1.9875691500E-4f;
constexpr float kExpP1 = 1.3981999507E-3f;
constexpr float kExpP2 = 8.3334519073E-3f;
constexpr float kExpP3 = 4.1665795894E-2f;
constexpr float kExpP4 = 1.6666665459E-1f;
constexpr float kExpP5 = 5.0000001201E-1f;

} // namespace Corvane::MappingTools::PotardBlockConstants

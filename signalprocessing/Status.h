#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// Result of the operations: 0 for success, a negative code for the failed check.
using Status = std::int32_t;

constexpr Status kStatusOk = 0;
constexpr Status kStatusEngineFailure = -2;
constexpr Status kStatusBadLength = -6;
constexpr Status kStatusNullPointer = -8;
constexpr Status kStatusBadSpec = -13;
constexpr Status kStatusBadOrder = -17;
constexpr Status kStatusBadScalingFlag = -18;
constexpr Status kStatusBadDataType = -59;
constexpr Status kStatusBadAlgorithm = -228;

// Answers of the largest-cache query (positive: they never reach an operation's caller).
constexpr Status kStatusCacheNotAsked = 1;
constexpr Status kStatusCacheOtherProcessor = 36;
constexpr Status kStatusCacheNoDataCache = 37;

} // namespace Corvane::SignalPrimitives

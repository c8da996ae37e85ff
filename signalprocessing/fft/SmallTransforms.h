#pragma once

// The straight-line transform kernels of the smallest orders: real transforms of 1 to 16 points
// (orders 0 to 4) and complex transforms of 16 and 32 pairs (orders 5 and 6), each unscaled and
// scaled, reached through one constant table so that the drivers never test the order.

namespace Corvane::SignalPrimitives
{

// One type for every entry: the unscaled kernels ignore the scale.
using SmallTransformKernel = void (*)(const float* src, float* dst, float scale);

// Four blocks of 24 (forward pairs, forward packed, inverse pairs, inverse packed), each four rows of
// six (real scaled, real unscaled, complex scaled, complex unscaled) by log2 of the kernel's length.
// Entries that no driver selects are null.
extern const SmallTransformKernel SmallTransformTable[96];

constexpr int SmallTransformIndex(int block, int row, int column)
{
    return 24 * block + 6 * row + column;
}

void SmallRealFft1(const float* src, float* dst, float scale);
void SmallRealFft1Scaled(const float* src, float* dst, float scale);
void SmallRealFft2(const float* src, float* dst, float scale);
void SmallRealFft2Scaled(const float* src, float* dst, float scale);
void SmallRealFft4Forward(const float* src, float* dst, float scale);
void SmallRealFft4ForwardScaled(const float* src, float* dst, float scale);
void SmallRealFft8Forward(const float* src, float* dst, float scale);
void SmallRealFft8ForwardScaled(const float* src, float* dst, float scale);
void SmallRealFft16Forward(const float* src, float* dst, float scale);
void SmallRealFft16ForwardScaled(const float* src, float* dst, float scale);
void SmallRealFft4Inverse(const float* src, float* dst, float scale);
void SmallRealFft4InverseScaled(const float* src, float* dst, float scale);
void SmallRealFft8Inverse(const float* src, float* dst, float scale);
void SmallRealFft8InverseScaled(const float* src, float* dst, float scale);
void SmallRealFft16Inverse(const float* src, float* dst, float scale);
void SmallRealFft16InverseScaled(const float* src, float* dst, float scale);
void SmallComplexFft16Forward(const float* src, float* dst, float scale);
void SmallComplexFft16ForwardScaled(const float* src, float* dst, float scale);
void SmallComplexFft32Forward(const float* src, float* dst, float scale);
void SmallComplexFft32ForwardScaled(const float* src, float* dst, float scale);
void SmallComplexFft16Inverse(const float* src, float* dst, float scale);
void SmallComplexFft16InverseScaled(const float* src, float* dst, float scale);
void SmallComplexFft32Inverse(const float* src, float* dst, float scale);
void SmallComplexFft32InverseScaled(const float* src, float* dst, float scale);

} // namespace Corvane::SignalPrimitives

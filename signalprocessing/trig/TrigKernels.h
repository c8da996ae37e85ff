#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// The array sine and cosine kernels of every processor level and accuracy class, the kernel table
// that holds them and the entry stubs through which the FFT set-up reaches the high class. Every
// kernel writes f(src[i]) to dst[i] for i < len (src may equal dst) and returns 0, −6 (len < 1),
// −8 (null array) or 19 (an infinite element, whose result is a NaN).

using TrigKernel32f = int (*)(const float* src, float* dst, int len);
using TrigKernel64f = int (*)(const double* src, double* dst, int len);

// One slot holds a float or a double kernel; the entry's precision says which.
struct TrigKernelSlot
{
    constexpr TrigKernelSlot(TrigKernel32f k) : kernel32f(k), kernel64f(nullptr) {}
    constexpr TrigKernelSlot(TrigKernel64f k) : kernel32f(nullptr), kernel64f(k) {}
    TrigKernel32f kernel32f;
    TrigKernel64f kernel64f;
};

// Slot 0 medium, slot 1 high, slot 2 low accuracy.
struct TrigKernelEntry
{
    TrigKernelSlot slots[3];
};

constexpr int kTrigKernelEntries = 14;
extern const TrigKernelEntry TrigKernelTable[kTrigKernelEntries];

// Per-lane special-value routines: nothing for a finite argument (0), x·0 for an infinity (19),
// x·x for a NaN (0).
int SpecialCase32f(const float* arg, float* result);
int SpecialCase64f(const double* arg, double* result);

// The per-lane error hooks; empty.
void ReportLaneError(int status, int index, const float* src1, const float* src2, float* dst1, float* dst2,
                     void* cell);
void ReportLaneError64f(int status, int index, const double* src1, const double* src2, double* dst1,
                        double* dst2, void* cell);

// Stores the x87 control word to *saved; when an exception is unmasked, masks all six, clears the
// pending flags and returns 1, else returns 0.
int MaskX87Exceptions(std::uint16_t* saved, std::uint16_t* scratch);

namespace Baseline
{
int Sin32fMedium(const float* src, float* dst, int len);
int Sin32fHigh(const float* src, float* dst, int len);
int Sin32fLow(const float* src, float* dst, int len);
int Cos32fMedium(const float* src, float* dst, int len);
int Cos32fHigh(const float* src, float* dst, int len);
int Cos32fLow(const float* src, float* dst, int len);
int VecSin32f(const float* src, float* dst, int len);
int VecCos32f(const float* src, float* dst, int len);
} // namespace Baseline

namespace Level1
{
int Sin32fMedium(const float* src, float* dst, int len);
int Sin32fLow(const float* src, float* dst, int len);
int Cos32fLow(const float* src, float* dst, int len);
int VecSin32f(const float* src, float* dst, int len);
int VecCos32f(const float* src, float* dst, int len);
} // namespace Level1

namespace Level2
{
int Sin32fMedium(const float* src, float* dst, int len);
int Sin32fHigh(const float* src, float* dst, int len);
int Sin32fLow(const float* src, float* dst, int len);
int Cos32fMedium(const float* src, float* dst, int len);
int Cos32fHigh(const float* src, float* dst, int len);
int Cos32fLow(const float* src, float* dst, int len);
int VecSin32f(const float* src, float* dst, int len);
int VecCos32f(const float* src, float* dst, int len);
} // namespace Level2

namespace Level3
{
int Sin32fMedium(const float* src, float* dst, int len);
int Sin32fHigh(const float* src, float* dst, int len);
int Sin32fLow(const float* src, float* dst, int len);
int Cos32fMedium(const float* src, float* dst, int len);
int Cos32fHigh(const float* src, float* dst, int len);
int Cos32fLow(const float* src, float* dst, int len);
int Sin64fMedium(const double* src, double* dst, int len);
int Sin64fHigh(const double* src, double* dst, int len);
int Sin64fLow(const double* src, double* dst, int len);
int Cos64fMedium(const double* src, double* dst, int len);
int Cos64fHigh(const double* src, double* dst, int len);
int Cos64fLow(const double* src, double* dst, int len);
int Sin64fLowLane(const double* arg, double* result);
int Cos64fLowLane(const double* arg, double* result);
int VecSin32f(const float* src, float* dst, int len);
int VecCos32f(const float* src, float* dst, int len);
int VecSin64f(const double* src, double* dst, int len);
int VecCos64f(const double* src, double* dst, int len);
} // namespace Level3

namespace Level4
{
int Sin32fMedium(const float* src, float* dst, int len);
int Sin32fHigh(const float* src, float* dst, int len);
int Sin32fLow(const float* src, float* dst, int len);
int Cos32fMedium(const float* src, float* dst, int len);
int Cos32fHigh(const float* src, float* dst, int len);
int Cos32fLow(const float* src, float* dst, int len);
int Sin64fMedium(const double* src, double* dst, int len);
int Sin64fHigh(const double* src, double* dst, int len);
int Sin64fLow(const double* src, double* dst, int len);
int Cos64fMedium(const double* src, double* dst, int len);
int Cos64fHigh(const double* src, double* dst, int len);
int Sin64fLowLane(const double* arg, double* result);
int VecSin32f(const float* src, float* dst, int len);
int VecCos32f(const float* src, float* dst, int len);
int VecSin64f(const double* src, double* dst, int len);
int VecCos64f(const double* src, double* dst, int len);
} // namespace Level4

} // namespace Corvane::SignalPrimitives

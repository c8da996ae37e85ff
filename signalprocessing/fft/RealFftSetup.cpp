#include "signalprocessing/fft/RealFftSetup.h"

#include "signalprocessing/Baseline.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/LargeFftTables.h"
#include "signalprocessing/trig/TrigTables.h"

namespace Corvane::SignalPrimitives
{
namespace
{

bool IsScalingFlag(std::int32_t flag)
{
    return flag == 1 || flag == 2 || flag == 4 || flag == 8;
}

constexpr std::int32_t kFixedPartBytes = sizeof(RealFftSpec);

const RealFftTableSet kBaselineTables = {Baseline::VecSin32f, Baseline::VecCos32f, BuildComplexTwiddles,
                                         BuildSplitTwiddles, BuildMergeTwiddles};

} // namespace

Status Baseline::GetRealFftSize(std::int32_t order, std::int32_t flag, std::int32_t, std::int32_t* specSize,
                                std::int32_t* initSize, std::int32_t* workSize)
{
    if (order < 0 || order > 30)
        return kStatusBadOrder;
    if (specSize == nullptr || initSize == nullptr || workSize == nullptr)
        return kStatusNullPointer;
    if (!IsScalingFlag(flag))
        return kStatusBadScalingFlag;
    if (order > kRealFftTopOrder)
        return kStatusBadOrder;
    const std::int32_t n = std::int32_t{1} << order;
    if (order <= 4)
        *specSize = 208, *initSize = 0, *workSize = 0;
    else if (order <= 6)
        *specSize = 4 * n + 256, *initSize = 0, *workSize = 0;
    else if (order >= 19)
    {
        const LargeFftSizes sizes = LargeRealFftSizes(order);
        *specSize = static_cast<std::int32_t>(sizes.recordBytes);
        *initSize = static_cast<std::int32_t>(sizes.init);
        *workSize = static_cast<std::int32_t>(sizes.work);
    }
    else
    {
        // Up to 63 bytes of alignment, the fixed part, the bit reversal, the complex twiddles
        // (8·N/2 bytes) and the split and merge factors (2N bytes each), each table on 64 bytes.
        *specSize = 17 * n / 2 + 384;
        *initSize = order <= 10 ? 0 : n + 128;
        *workSize = 4 * n + 64;
    }
    return kStatusOk;
}

Status InitRealFftWith(const RealFftTableSet& tables, RealFftSpec** fftRecord, std::int32_t order,
                       std::int32_t flag, std::int32_t hint, std::uint8_t* specMemory,
                       std::uint8_t* initBuffer)
{
    if (fftRecord == nullptr)
        return kStatusNullPointer;
    if (order < 0 || order > kRealFftTopOrder)
        return kStatusBadOrder;
    if (specMemory == nullptr)
        return kStatusNullPointer;
    std::uint8_t* const base = RoundUp64(specMemory);
    ZeroBytes(base, kFixedPartBytes);
    auto* record = reinterpret_cast<RealFftSpec*>(base);
    record->hint = hint;
    record->order = order;
    if (!IsScalingFlag(flag))
        return kStatusBadScalingFlag;
    // Checked before kind is set: a record whose tables were never built must fail every transform.
    if (order >= 11 && initBuffer == nullptr)
        return kStatusNullPointer;

    const std::int32_t n = std::int32_t{1} << order;
    record->scaleForward = flag == 1 || flag == 4 ? 1 : 0;
    record->scaleInverse = flag == 2 || flag == 4 ? 1 : 0;
    if (flag == 1 || flag == 2)
        record->scale = 1.0f / static_cast<float>(n);
    else if (flag == 4)
        record->scale = static_cast<float>(1.0 / SquareRoot64f(static_cast<double>(n)));

    if (order >= 5)
    {
        const float* sine = SineTable1024;
        int s = 10;
        if (order >= 11)
        {
            auto* table = reinterpret_cast<float*>(RoundUp64(initBuffer));
            BuildSineTable(order, table, tables.sine, tables.cosine);
            sine = table;
            s = order;
        }
        std::uint8_t* next = base + 192;
        if (order >= 19)
        {
            record->bitReverseTable = reinterpret_cast<std::int32_t*>(base + kFixedPartBytes);
            next = BuildLargeFftTables(*record, order - 1, sine, s);
            // The coarse-and-fine form serves both the split and the merge.
            record->splitTwiddles = reinterpret_cast<float*>(next);
            next = BuildCoarseFineTwiddles(order, sine, s, record->splitTwiddles);
            record->mergeTwiddles = reinterpret_cast<float*>(next);
            BuildCoarseFineTwiddles(order, sine, s, record->mergeTwiddles);
            record->kind = kRealFftSpecKind;
            *fftRecord = record;
            return kStatusOk;
        }
        if (order >= 7)
        {
            const int m = order - 1;
            record->bitReverseTable = reinterpret_cast<std::int32_t*>(base + kFixedPartBytes);
            next = BuildBitReverseTable(m, record->bitReverseTable);
            record->complexTwiddles = reinterpret_cast<float*>(next);
            // Order 18 runs level 0's transform on bit-reversed input at every level, in its layout.
            next = order == 18 ? BuildComplexTwiddles(m, sine, s, record->complexTwiddles)
                               : tables.complexTwiddles(m, sine, s, record->complexTwiddles);
            record->workSize = 8 << m;
        }
        record->splitTwiddles = reinterpret_cast<float*>(next);
        next = tables.splitTwiddles(order, sine, s, record->splitTwiddles);
        record->mergeTwiddles = reinterpret_cast<float*>(next);
        tables.mergeTwiddles(order, sine, s, record->mergeTwiddles);
    }
    record->kind = kRealFftSpecKind;
    *fftRecord = record;
    return kStatusOk;
}

Status Baseline::InitRealFft(RealFftSpec** fftRecord, std::int32_t order, std::int32_t flag,
                             std::int32_t hint, std::uint8_t* specMemory, std::uint8_t* initBuffer)
{
    return InitRealFftWith(kBaselineTables, fftRecord, order, flag, hint, specMemory, initBuffer);
}

} // namespace Corvane::SignalPrimitives

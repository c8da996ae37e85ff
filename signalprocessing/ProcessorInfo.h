#pragma once

#include "signalprocessing/CacheTables.h"
#include "signalprocessing/CpuIdReader.h"
#include "signalprocessing/Status.h"

#include <atomic>
#include <cstdint>

namespace Corvane::SignalPrimitives
{

// What the operations ask of one processor: its feature mask (read once, then cached), the size of
// its largest data cache (asked once, then cached) and the outer-cache size that the copy, fill and
// clear kernels ask anew before each large write. Hardware() is the running processor.
class ProcessorInfo
{
public:
    explicit ProcessorInfo(const CpuIdReader& reader);
    ProcessorInfo(const ProcessorInfo&) = delete;
    ProcessorInfo& operator=(const ProcessorInfo&) = delete;

    // Builds the mask on the first call and keeps it; the cache is published mask first, valid flag
    // second, so a thread that sees the flag sees the whole mask.
    void ReadCpuFeatureMask(std::uint64_t* mask);
    Status GetCpuFeatures(std::uint64_t* mask);

    std::int32_t GetMaxCpuIdLeaf() const;
    bool OsSavesAvxState() const;
    bool OsSavesAvx512State() const;

    // The largest data or unified cache in bytes: 0 with its size, 36 (and -1) on a processor whose
    // caches it cannot read, 37 (and 0) when the processor describes none, -8 for a null output.
    // Every later call gives the first call's answer.
    Status GetLargestCacheSize(std::int32_t* size);
    // Whether leaf 0 names the maker whose leaf-2 descriptors and leaf-4 parameters are read here.
    bool CheckCpuVendor() const;
    // The size of the first row of the table found among leaf 2's descriptors, or -1.
    std::int32_t LookupCacheDescriptors(const CacheSizeEntry* table) const;

    // The outer cache from leaf 2 and CacheDescriptorTable, or kUnknownCacheSize; not kept.
    std::uint64_t QueryCacheSize() const;
    static constexpr std::uint64_t kUnknownCacheSize = ~std::uint64_t{0};

    static ProcessorInfo& Hardware();
    // The processor whose caches the kernels ask about: Hardware() unless a test installed another.
    static ProcessorInfo& Current();
    // Installs a replayed processor for the kernels' cache queries (null: the hardware again) and
    // returns the previous one. Detection always reads the hardware.
    static ProcessorInfo* Replace(ProcessorInfo* info);

private:
    std::uint64_t BuildFeatureMask() const;

    const CpuIdReader& m_reader;
    std::atomic<std::uint64_t> m_mask{0};
    std::atomic<bool> m_maskValid{false};
    std::atomic<std::int32_t> m_largestCacheStatus{kStatusCacheNotAsked};
    std::atomic<std::int32_t> m_largestCacheSize{-1};
};

// The running processor's feature mask; status 0.
Status GetCpuFeatures(std::uint64_t* mask);
// ProcessorInfo::Current()'s answers, for the kernels.
Status GetLargestCacheSize(std::int32_t* size);
std::uint64_t QueryCacheSize();

} // namespace Corvane::SignalPrimitives

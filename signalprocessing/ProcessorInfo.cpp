#include "signalprocessing/ProcessorInfo.h"

#include "signalprocessing/CpuFeatureBits.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Corvane::SignalPrimitives
{

namespace
{

using namespace CpuFeatureBit;

constexpr std::uint32_t kLeafVendor = 0;
constexpr std::uint32_t kLeafFeatures = 1;
constexpr std::uint32_t kLeafCacheDescriptors = 2;
constexpr std::uint32_t kLeafCacheParameters = 4;
constexpr std::uint32_t kLeafExtendedFeatures = 7;
constexpr std::uint32_t kLeafHighestExtended = 0x80000000u;
constexpr std::uint32_t kLeafExtendedSignature = 0x80000001u;

constexpr bool Bit(std::uint32_t value, int bit)
{
    return ((value >> bit) & 1u) != 0;
}

// ECX of leaf 1: the system enables XGETBV, and the processor has AVX.
constexpr int kOsXsave = 27;
constexpr int kAvxCpuId = 28;

std::atomic<ProcessorInfo*> g_current{nullptr};

// Leaf 2: the descriptor bytes of the registers whose bit 31 is clear; EAX's low byte is the count of
// leaf-2 calls, never a descriptor. Empty when that count is not 1.
struct DescriptorBytes
{
    std::uint8_t bytes[15] = {};
    int count = 0;

    bool Contains(std::uint8_t descriptor) const
    {
        return std::find(bytes, bytes + count, descriptor) != bytes + count;
    }
};

DescriptorBytes ReadDescriptorBytes(const CpuIdReader& reader)
{
    DescriptorBytes found;
    const CpuIdRegisters r = reader.Read(kLeafCacheDescriptors, 0);
    if ((r.eax & 0xff) != 1)
        return found;
    const std::uint32_t registers[4] = {r.eax, r.ebx, r.ecx, r.edx};
    for (int i = 0; i < 4; ++i)
    {
        const std::uint32_t value = Bit(registers[i], 31) ? 0 : registers[i];
        if (value == 0)
            continue;
        for (int byte = i == 0 ? 1 : 0; byte < 4; ++byte)
            found.bytes[found.count++] = static_cast<std::uint8_t>(value >> (8 * byte));
    }
    return found;
}

} // namespace

ProcessorInfo::ProcessorInfo(const CpuIdReader& reader) : m_reader(reader) {}

std::int32_t ProcessorInfo::GetMaxCpuIdLeaf() const
{
    return static_cast<std::int32_t>(m_reader.Read(kLeafVendor, 0).eax);
}

bool ProcessorInfo::OsSavesAvxState() const
{
    const std::uint32_t ecx = m_reader.Read(kLeafFeatures, 0).ecx;
    if (!Bit(ecx, kOsXsave) || !Bit(ecx, kAvxCpuId))
        return false;
    const std::uint64_t xcr0 = m_reader.ReadXcr0();
    return (xcr0 & 0x6) == 0x6; // SSE and AVX state
}

bool ProcessorInfo::OsSavesAvx512State() const
{
    if (!Bit(m_reader.Read(kLeafFeatures, 0).ecx, kOsXsave))
        return false;
    const std::uint64_t xcr0 = m_reader.ReadXcr0();
    return (xcr0 & 0xe0) == 0xe0; // opmask, upper halves of zmm0-15, zmm16-31
}

std::uint64_t ProcessorInfo::BuildFeatureMask() const
{
    const std::uint32_t highestBasic = m_reader.Read(kLeafVendor, 0).eax;
    const std::uint32_t highestExtended = m_reader.Read(kLeafHighestExtended, 0).eax;
    const CpuIdRegisters leaf1 = m_reader.Read(kLeafFeatures, 0);

    std::uint64_t mask = 0;
    const auto setIf = [&mask](bool condition, int bit)
    {
        if (condition)
            mask |= FeatureBit(bit);
    };
    setIf(Bit(leaf1.edx, 23), kMmx);
    setIf(Bit(leaf1.edx, 25), kSse);
    setIf(Bit(leaf1.edx, 26), kSse2);
    setIf(Bit(leaf1.ecx, 0), kSse3);
    setIf(Bit(leaf1.ecx, 9), kSsse3);
    setIf(Bit(leaf1.ecx, 22), kMovbe);
    setIf(Bit(leaf1.ecx, 19), kSse41);
    setIf(Bit(leaf1.ecx, 20), kSse42);
    setIf(Bit(leaf1.ecx, kAvxCpuId), kAvx);
    setIf(Bit(leaf1.ecx, 25), kAes);
    setIf(Bit(leaf1.ecx, 1), kPclmulqdq);
    setIf(Bit(leaf1.ecx, 30), kRdrand);
    setIf(Bit(leaf1.ecx, 29), kF16c);
    if (Bit(leaf1.ecx, kOsXsave) && Bit(leaf1.ecx, kAvxCpuId))
        setIf(OsSavesAvxState(), kAvxStateSaved);
    const bool fma = Bit(leaf1.ecx, 12);

    if (highestBasic >= kLeafExtendedFeatures)
    {
        const CpuIdRegisters leaf7 = m_reader.Read(kLeafExtendedFeatures, 0);
        setIf(Bit(leaf7.ebx, 19), kAdx);
        setIf(Bit(leaf7.ebx, 18), kRdseed);
        setIf(Bit(leaf7.ebx, 29), kSha);
        // No 512-bit instruction runs here: only XCR0 tells whether the system saves that state, and
        // such an instruction faults where it does not.
        setIf(OsSavesAvx512State(), kAvx512StateSaved);
        setIf(Bit(leaf7.ebx, 16), kAvx512F);
        setIf(Bit(leaf7.ebx, 28), kAvx512Cd);
        setIf(Bit(leaf7.ebx, 27), kAvx512Er);
        setIf(Bit(leaf7.ebx, 26), kAvx512Pf);
        setIf(Bit(leaf7.ebx, 30), kAvx512Bw);
        setIf(Bit(leaf7.ebx, 17), kAvx512Dq);
        setIf(Bit(leaf7.ebx, 31), kAvx512Vl);
        setIf(Bit(leaf7.ecx, 1), kAvx512Vbmi);
        setIf(Bit(leaf7.ebx, 14), kMpx);
        setIf(Bit(leaf7.edx, 3), kAvx5124Fmaps);
        setIf(Bit(leaf7.edx, 2), kAvx5124Vnniw);
        setIf(Bit(leaf7.ebx, 21), kAvx512Ifma);
        setIf(fma && Bit(leaf7.ebx, 5) && Bit(leaf7.ebx, 3) && Bit(leaf7.ebx, 8), kAvx2FmaBmi);
    }
    if (highestExtended >= kLeafExtendedSignature)
        setIf(Bit(m_reader.Read(kLeafExtendedSignature, 0).ecx, 8), kPrefetchw);
    setIf(((leaf1.eax >> 4) & 0xff) == 0xB1, kSignatureB1);
    return mask;
}

void ProcessorInfo::ReadCpuFeatureMask(std::uint64_t* mask)
{
    if (m_maskValid.load(std::memory_order_acquire))
    {
        *mask = m_mask.load(std::memory_order_relaxed);
        return;
    }
    const std::uint64_t built = BuildFeatureMask();
    m_mask.store(built, std::memory_order_relaxed);
    m_maskValid.store(true, std::memory_order_release);
    *mask = built;
}

Status ProcessorInfo::GetCpuFeatures(std::uint64_t* mask)
{
    ReadCpuFeatureMask(mask);
    return kStatusOk;
}

bool ProcessorInfo::CheckCpuVendor() const
{
    const CpuIdRegisters r = m_reader.Read(kLeafVendor, 0);
    char vendor[12];
    std::memcpy(vendor, &r.ebx, 4);
    std::memcpy(vendor + 4, &r.edx, 4);
    std::memcpy(vendor + 8, &r.ecx, 4);
    return std::memcmp(vendor, "GenuineIntel", 12) == 0;
}

std::int32_t ProcessorInfo::LookupCacheDescriptors(const CacheSizeEntry* table) const
{
    const DescriptorBytes found = ReadDescriptorBytes(m_reader);
    for (const CacheSizeEntry* row = table; row->descriptor != 0; ++row)
        if (found.Contains(row->descriptor))
            return row->bytes;
    return -1;
}

Status ProcessorInfo::GetLargestCacheSize(std::int32_t* size)
{
    if (size == nullptr)
        return kStatusNullPointer;
    const std::int32_t cachedSize = m_largestCacheSize.load(std::memory_order_acquire);
    if (cachedSize >= 0)
    {
        *size = cachedSize;
        return m_largestCacheStatus.load(std::memory_order_relaxed);
    }
    const Status cachedStatus = m_largestCacheStatus.load(std::memory_order_acquire);
    if (cachedStatus != kStatusCacheNotAsked)
    {
        *size = cachedSize;
        return cachedStatus;
    }

    const std::int32_t highestBasic = GetMaxCpuIdLeaf();
    if (highestBasic < 2 || !CheckCpuVendor())
    {
        m_largestCacheStatus.store(kStatusCacheOtherProcessor, std::memory_order_release);
        *size = -1;
        return kStatusCacheOtherProcessor;
    }

    std::int64_t largest = 0;
    if (highestBasic >= 4)
    {
        for (std::uint32_t subLeaf = 0; subLeaf < 32; ++subLeaf)
        {
            const CpuIdRegisters r = m_reader.Read(kLeafCacheParameters, subLeaf);
            const std::uint32_t type = r.eax & 0x1f;
            if (type == 0)
                break;
            if (type == 2) // instruction cache
                continue;
            const std::int64_t lineSize = (r.ebx & 0xfff) + 1;
            const std::int64_t partitions = ((r.ebx >> 12) & 0x3ff) + 1;
            const std::int64_t ways = ((r.ebx >> 22) & 0x3ff) + 1;
            const std::int64_t sets = static_cast<std::int64_t>(r.ecx) + 1;
            // A product beyond 32 bits (no real cache) stays at the largest size the answer can hold.
            const std::int64_t bytes = std::min<std::int64_t>(lineSize * partitions * ways * sets,
                                                              std::numeric_limits<std::int32_t>::max());
            if (bytes > largest)
                largest = bytes;
        }
    }
    else
    {
        largest = LookupCacheDescriptors(CacheSizeTable);
    }

    if (largest <= 0)
    {
        m_largestCacheStatus.store(kStatusCacheNoDataCache, std::memory_order_relaxed);
        m_largestCacheSize.store(0, std::memory_order_release);
        *size = 0;
        return kStatusCacheNoDataCache;
    }
    m_largestCacheStatus.store(kStatusOk, std::memory_order_relaxed);
    m_largestCacheSize.store(static_cast<std::int32_t>(largest), std::memory_order_release);
    *size = static_cast<std::int32_t>(largest);
    return kStatusOk;
}

std::uint64_t ProcessorInfo::QueryCacheSize() const
{
    if (!CheckCpuVendor())
        return kUnknownCacheSize;
    const DescriptorBytes found = ReadDescriptorBytes(m_reader);
    if (found.count == 0)
        return kUnknownCacheSize;
    for (const std::uint8_t* entry = CacheDescriptorTable; entry[0] != 0; entry += 2)
        if (found.Contains(entry[0]))
            return CacheDescriptorSize(entry[1]);
    return kUnknownCacheSize;
}

ProcessorInfo& ProcessorInfo::Hardware()
{
    static ProcessorInfo hardware(CpuIdReader::Hardware());
    return hardware;
}

ProcessorInfo& ProcessorInfo::Current()
{
    ProcessorInfo* replayed = g_current.load(std::memory_order_acquire);
    return replayed != nullptr ? *replayed : Hardware();
}

ProcessorInfo* ProcessorInfo::Replace(ProcessorInfo* info)
{
    ProcessorInfo* previous = g_current.exchange(info, std::memory_order_acq_rel);
    return previous;
}

Status GetCpuFeatures(std::uint64_t* mask)
{
    return ProcessorInfo::Hardware().GetCpuFeatures(mask);
}

Status GetLargestCacheSize(std::int32_t* size)
{
    return ProcessorInfo::Current().GetLargestCacheSize(size);
}

std::uint64_t QueryCacheSize()
{
    return ProcessorInfo::Current().QueryCacheSize();
}

} // namespace Corvane::SignalPrimitives

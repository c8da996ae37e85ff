#include "signalprocessing/CpuIdReader.h"

#include <cpuid.h>

namespace Corvane::SignalPrimitives
{

namespace
{

class HardwareCpuIdReader final : public CpuIdReader
{
public:
    CpuIdRegisters Read(std::uint32_t leaf, std::uint32_t subLeaf) const override
    {
        CpuIdRegisters r;
        __cpuid_count(leaf, subLeaf, r.eax, r.ebx, r.ecx, r.edx);
        return r;
    }

    std::uint64_t ReadXcr0() const override
    {
        // Inline assembly instead of _xgetbv: the intrinsic needs the file built with -mxsave.
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
        return (static_cast<std::uint64_t>(high) << 32) | low;
    }
};

} // namespace

const CpuIdReader& CpuIdReader::Hardware()
{
    static const HardwareCpuIdReader reader;
    return reader;
}

void CpuId(std::uint32_t registers[4], std::uint32_t leaf, std::int32_t subLeaf)
{
    const CpuIdRegisters r = CpuIdReader::Hardware().Read(leaf, static_cast<std::uint32_t>(subLeaf));
    registers[0] = r.eax;
    registers[1] = r.ebx;
    registers[2] = r.ecx;
    registers[3] = r.edx;
}

} // namespace Corvane::SignalPrimitives

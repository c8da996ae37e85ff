#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// EAX, EBX, ECX and EDX as one CPUID leaf returns them.
struct CpuIdRegisters
{
    std::uint32_t eax = 0;
    std::uint32_t ebx = 0;
    std::uint32_t ecx = 0;
    std::uint32_t edx = 0;
};

// The processor's identification: CPUID leaves and the enabled register state (XCR0, read with XGETBV).
// Detection and the cache queries read the processor only through this interface, so that tests can
// replay other processors; Hardware() is the running one.
class CpuIdReader
{
public:
    virtual ~CpuIdReader() = default;

    virtual CpuIdRegisters Read(std::uint32_t leaf, std::uint32_t subLeaf) const = 0;
    // Only asked when leaf 1 reports that the system enables XGETBV (ECX bit 27).
    virtual std::uint64_t ReadXcr0() const = 0;

    static const CpuIdReader& Hardware();
};

// CPUID with EAX = leaf and ECX = subLeaf on the running processor; EAX, EBX, ECX, EDX in that order.
void CpuId(std::uint32_t registers[4], std::uint32_t leaf, std::int32_t subLeaf);

} // namespace Corvane::SignalPrimitives

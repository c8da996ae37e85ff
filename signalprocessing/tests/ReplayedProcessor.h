#pragma once

// A processor for tests: CPUID leaves and XCR0 as a test sets them, counting what is read.

#include "signalprocessing/CpuIdReader.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <utility>

namespace Corvane::SignalPrimitives::Testing
{

class ReplayedProcessor final : public CpuIdReader
{
public:
    enum class Vendor
    {
        Intel,
        Amd
    };

    explicit ReplayedProcessor(Vendor vendor = Vendor::Intel, std::uint32_t highestBasicLeaf = 7)
    {
        CpuIdRegisters& leaf0 = Leaf(0);
        leaf0.eax = highestBasicLeaf;
        const bool intel = vendor == Vendor::Intel;
        leaf0.ebx = intel ? 0x756e6547u : 0x68747541u; // "Genu" / "Auth"
        leaf0.edx = intel ? 0x49656e69u : 0x69746e65u; // "ineI" / "enti"
        leaf0.ecx = intel ? 0x6c65746eu : 0x444d4163u; // "ntel" / "cAMD"
        Leaf(0x80000000u).eax = 0x80000000u;
    }

    CpuIdRegisters& Leaf(std::uint32_t leaf, std::uint32_t subLeaf = 0) { return m_leaves[{leaf, subLeaf}]; }
    void SetXcr0(std::uint64_t xcr0) { m_xcr0 = xcr0; }

    // Leaf 2 with the given descriptor bytes in EBX, ECX and EDX (up to 12), AL = 1.
    void SetCacheDescriptors(std::initializer_list<std::uint8_t> descriptors)
    {
        std::uint32_t registers[3] = {};
        int i = 0;
        for (std::uint8_t d : descriptors)
        {
            registers[i / 4] |= static_cast<std::uint32_t>(d) << (8 * (i % 4));
            ++i;
        }
        Leaf(2) = {1, registers[0], registers[1], registers[2]};
    }

    CpuIdRegisters Read(std::uint32_t leaf, std::uint32_t subLeaf) const override
    {
        if (leaf < 256)
            ++m_reads[leaf];
        const auto found = m_leaves.find({leaf, subLeaf});
        return found == m_leaves.end() ? CpuIdRegisters{} : found->second;
    }

    std::uint64_t ReadXcr0() const override
    {
        ++m_xcr0Reads;
        return m_xcr0;
    }

    // Reads of a basic leaf (0 to 255).
    int Reads(std::uint32_t leaf) const { return m_reads[leaf].load(); }
    int Xcr0Reads() const { return m_xcr0Reads.load(); }

private:
    std::map<std::pair<std::uint32_t, std::uint32_t>, CpuIdRegisters> m_leaves;
    std::uint64_t m_xcr0 = 0;
    mutable std::atomic<int> m_reads[256] = {};
    mutable std::atomic<int> m_xcr0Reads{0};
};

} // namespace Corvane::SignalPrimitives::Testing

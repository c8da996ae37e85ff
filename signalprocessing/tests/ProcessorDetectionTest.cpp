// Feature mask, level selection and the two cache queries, on replayed processors and on this one.

#include "signalprocessing/CacheTables.h"
#include "signalprocessing/CpuFeatureBits.h"
#include "signalprocessing/ProcessorInfo.h"
#include "signalprocessing/ProcessorLevels.h"
#include "signalprocessing/tests/ReplayedProcessor.h"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::ReplayedProcessor;
using namespace CpuFeatureBit;

constexpr std::uint32_t B(int bit)
{
    return std::uint32_t{1} << bit;
}

// Leaf 1 and 7 registers named by the feature they carry.
constexpr std::uint32_t kEdxBaseline = B(23) | B(25) | B(26); // MMX, SSE, SSE2
constexpr std::uint32_t kEcxSse3To41 = B(0) | B(9) | B(19);
constexpr std::uint32_t kEcxSse42 = B(20);
constexpr std::uint32_t kEcxFma = B(12);
constexpr std::uint32_t kEcxOsXsave = B(27);
constexpr std::uint32_t kEcxAvx = B(28);
constexpr std::uint32_t kEbx7Avx2Bmi = B(3) | B(5) | B(8);
constexpr std::uint32_t kEbx7Avx512Level4 = B(16) | B(28) | B(30) | B(17) | B(31); // F CD BW DQ VL
constexpr std::uint32_t kEbx7Avx512Phi = B(16) | B(28) | B(27) | B(26);            // F CD ER PF
constexpr std::uint64_t kXcr0Sse = 0x3;
constexpr std::uint64_t kXcr0Avx = 0x7;
constexpr std::uint64_t kXcr0Avx512 = 0xe7;

struct SelectionCase
{
    const char* name;
    std::uint32_t highestLeaf;
    std::uint32_t ecx1;
    std::uint32_t ebx7;
    std::uint64_t xcr0;
    int level;
};

class LevelSelection : public ::testing::TestWithParam<SelectionCase>
{
};

TEST_P(LevelSelection, PicksTheLevelThatTheEnabledFeaturesAllow)
{
    const SelectionCase& c = GetParam();
    ReplayedProcessor cpu(ReplayedProcessor::Vendor::Intel, c.highestLeaf);
    cpu.Leaf(1).edx = kEdxBaseline;
    cpu.Leaf(1).ecx = c.ecx1;
    cpu.Leaf(7).ebx = c.ebx7;
    cpu.SetXcr0(c.xcr0);
    ProcessorInfo info(cpu);
    std::uint64_t mask = 0;
    EXPECT_EQ(0, info.GetCpuFeatures(&mask));
    EXPECT_EQ(c.level, SelectVariant(mask)) << std::hex << "mask 0x" << mask;
    if (c.highestLeaf < 7)
    {
        const std::uint64_t leaf7Bits = 0x3'7ffb'8000ull; // bits 15-17, 19-30, 32, 33
        EXPECT_EQ(0u, mask & leaf7Bits) << std::hex << "mask 0x" << mask;
    }
    EXPECT_TRUE(ProcessorLevels::Has(c.level, mask)) << ProcessorLevels::MissingFeatures(c.level, mask);
    if (c.level < 4)
    {
        EXPECT_FALSE(ProcessorLevels::Has(c.level + 1, mask));
    }
    // XGETBV is an invalid instruction unless the system enables it.
    if ((c.ecx1 & kEcxOsXsave) == 0)
    {
        EXPECT_EQ(0, cpu.Xcr0Reads());
    }
}

const std::uint32_t kEcxAvxCpu = kEcxSse3To41 | kEcxSse42 | kEcxOsXsave | kEcxAvx;

INSTANTIATE_TEST_SUITE_P(
    ReplayedProcessors, LevelSelection,
    ::testing::Values(
        SelectionCase{"Sse2Only", 7, 0, 0, 0, 0},
        SelectionCase{"Sse41WithoutSse42", 7, kEcxSse3To41, 0, 0, 0},
        SelectionCase{"Sse42", 7, kEcxSse3To41 | kEcxSse42, 0, 0, 1},
        SelectionCase{"AvxWithoutAvxStateInXcr0", 7, kEcxAvxCpu, 0, kXcr0Sse, 1},
        SelectionCase{"AvxWithoutXgetbvEnabled", 7, kEcxSse3To41 | kEcxSse42 | kEcxAvx, 0, kXcr0Avx, 1},
        SelectionCase{"Avx", 7, kEcxAvxCpu, 0, kXcr0Avx, 2},
        SelectionCase{"Avx2WithoutFma", 7, kEcxAvxCpu, kEbx7Avx2Bmi, kXcr0Avx, 2},
        SelectionCase{"Avx2FmaBmi", 7, kEcxAvxCpu | kEcxFma, kEbx7Avx2Bmi, kXcr0Avx, 3},
        SelectionCase{"Avx2FmaBmiWithoutAvxState", 7, kEcxAvxCpu | kEcxFma, kEbx7Avx2Bmi, kXcr0Sse, 1},
        SelectionCase{"Avx512Without512BitState", 7, kEcxAvxCpu | kEcxFma, kEbx7Avx2Bmi | kEbx7Avx512Level4,
                      kXcr0Avx, 3},
        SelectionCase{"Avx512Without512BitStateOrAvx2", 7, kEcxAvxCpu, kEbx7Avx512Level4, kXcr0Avx, 2},
        SelectionCase{"Avx512FCdErPfWithoutBw", 7, kEcxAvxCpu, kEbx7Avx512Phi, kXcr0Avx512, 3},
        SelectionCase{"Avx512FCdErPfWithout512BitState", 7, kEcxAvxCpu, kEbx7Avx512Phi, kXcr0Avx, 2},
        SelectionCase{"Avx512", 7, kEcxAvxCpu | kEcxFma, kEbx7Avx2Bmi | kEbx7Avx512Level4, kXcr0Avx512, 4},
        SelectionCase{"Avx512WithoutAvx2", 7, kEcxAvxCpu, kEbx7Avx512Level4, kXcr0Avx512, 4},
        SelectionCase{"Avx512WithoutXgetbvEnabled", 7, kEcxSse3To41 | kEcxSse42 | kEcxAvx | kEcxFma,
                      kEbx7Avx2Bmi | kEbx7Avx512Level4, kXcr0Avx512, 1},
        SelectionCase{"HighestLeaf6HidesLeaf7", 6, kEcxAvxCpu | kEcxFma, kEbx7Avx2Bmi | kEbx7Avx512Level4,
                      kXcr0Avx512, 2}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return std::string(info.param.name); });

// Each CPUID bit lands on its own mask bit, and on no other.
struct MaskBitCase
{
    std::uint32_t leaf;
    char reg;
    int cpuidBit;
    int maskBit;
};

TEST(FeatureMask, EachCpuidBitSetsItsMaskBitAlone)
{
    const MaskBitCase cases[] = {
        {1, 'd', 23, kMmx},
        {1, 'd', 25, kSse},
        {1, 'd', 26, kSse2},
        {1, 'c', 0, kSse3},
        {1, 'c', 9, kSsse3},
        {1, 'c', 22, kMovbe},
        {1, 'c', 19, kSse41},
        {1, 'c', 20, kSse42},
        {1, 'c', 28, kAvx},
        {1, 'c', 25, kAes},
        {1, 'c', 1, kPclmulqdq},
        {1, 'c', 30, kRdrand},
        {1, 'c', 29, kF16c},
        {7, 'b', 19, kAdx},
        {7, 'b', 18, kRdseed},
        {7, 'b', 29, kSha},
        {7, 'b', 16, kAvx512F},
        {7, 'b', 28, kAvx512Cd},
        {7, 'b', 27, kAvx512Er},
        {7, 'b', 26, kAvx512Pf},
        {7, 'b', 30, kAvx512Bw},
        {7, 'b', 17, kAvx512Dq},
        {7, 'b', 31, kAvx512Vl},
        {7, 'c', 1, kAvx512Vbmi},
        {7, 'b', 14, kMpx},
        {7, 'd', 3, kAvx5124Fmaps},
        {7, 'd', 2, kAvx5124Vnniw},
        {7, 'b', 21, kAvx512Ifma},
        {0x80000001u, 'c', 8, kPrefetchw},
    };
    for (const MaskBitCase& c : cases)
    {
        ReplayedProcessor cpu;
        cpu.Leaf(0x80000000u).eax = 0x80000001u;
        CpuIdRegisters& r = cpu.Leaf(c.leaf);
        (c.reg == 'b' ? r.ebx : c.reg == 'c' ? r.ecx : r.edx) = B(c.cpuidBit);
        ProcessorInfo info(cpu);
        std::uint64_t mask = 0;
        info.ReadCpuFeatureMask(&mask);
        EXPECT_EQ(FeatureBit(c.maskBit), mask) << "leaf " << c.leaf << " " << c.reg << " bit " << c.cpuidBit;
    }
}

TEST(FeatureMask, CompositeBitsNeedEveryPart)
{
    struct Case
    {
        const char* name;
        std::uint32_t eax1, ecx1, ebx7;
        std::uint64_t xcr0;
        std::uint64_t mask;
    };
    const Case cases[] = {
        {"avx state", 0, kEcxOsXsave | kEcxAvx, 0, 0x6, FeatureBit(kAvx) | FeatureBit(kAvxStateSaved)},
        {"avx state without sse state", 0, kEcxOsXsave | kEcxAvx, 0, 0x4, FeatureBit(kAvx)},
        {"512-bit state", 0, kEcxOsXsave, 0, 0xe0, FeatureBit(kAvx512StateSaved)},
        {"512-bit state without opmask", 0, kEcxOsXsave, 0, 0xc0, 0},
        {"fma avx2 bmi1 bmi2", 0, kEcxFma, kEbx7Avx2Bmi, 0, FeatureBit(kAvx2FmaBmi)},
        {"avx2 bmi1 bmi2", 0, 0, kEbx7Avx2Bmi, 0, 0},
        {"fma avx2 bmi2", 0, kEcxFma, B(5) | B(8), 0, 0},
        {"signature b1", 0xB10, 0, 0, 0, FeatureBit(kSignatureB1)},
        {"signature b2", 0xB20, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        ReplayedProcessor cpu;
        cpu.Leaf(1).eax = c.eax1;
        cpu.Leaf(1).ecx = c.ecx1;
        cpu.Leaf(7).ebx = c.ebx7;
        cpu.SetXcr0(c.xcr0);
        ProcessorInfo info(cpu);
        std::uint64_t mask = 0;
        info.ReadCpuFeatureMask(&mask);
        EXPECT_EQ(c.mask, mask) << c.name;
    }
}

TEST(FeatureMask, ExtendedLeafIsReadOnlyWhenReported)
{
    ReplayedProcessor cpu;
    cpu.Leaf(0x80000001u).ecx = B(8);
    ProcessorInfo info(cpu);
    std::uint64_t mask = 0;
    info.ReadCpuFeatureMask(&mask);
    EXPECT_EQ(0u, mask);
}

TEST(FeatureMask, IsBuiltOnceAndThenServedFromTheCache)
{
    ReplayedProcessor cpu;
    cpu.Leaf(1).ecx = kEcxSse42;
    ProcessorInfo info(cpu);
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    info.ReadCpuFeatureMask(&first);
    const int reads = cpu.Reads(1);
    cpu.Leaf(1).ecx = 0;
    info.ReadCpuFeatureMask(&second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(reads, cpu.Reads(1));
}

TEST(FeatureMask, MissingFeaturesAreNamed)
{
    EXPECT_EQ("", ProcessorLevels::MissingFeatures(0, 0));
    EXPECT_EQ("SSE4.2", ProcessorLevels::MissingFeatures(1, 0));
    EXPECT_EQ("AVX state saved by the system", ProcessorLevels::MissingFeatures(2, FeatureBit(kAvx)));
    EXPECT_EQ("AVX2, FMA, BMI1 and BMI2",
              ProcessorLevels::MissingFeatures(3, FeatureBit(kAvx) | FeatureBit(kAvxStateSaved)));
    EXPECT_EQ("AVX-512 BW, AVX-512 DQ, AVX-512 VL",
              ProcessorLevels::MissingFeatures(4, FeatureBit(kAvx512F) | FeatureBit(kAvx512Cd) |
                                                      FeatureBit(kAvx512StateSaved)));
    EXPECT_FALSE(ProcessorLevels::Has(5, ~std::uint64_t{0}));
    EXPECT_FALSE(ProcessorLevels::Has(-1, ~std::uint64_t{0}));
}

// The running processor: the level agrees with what the compiler's own processor checks find, and
// the log names it.
TEST(ThisProcessor, SelectsTheLevelItsFeaturesAllow)
{
    std::uint64_t mask = 0;
    ASSERT_EQ(0, GetCpuFeatures(&mask));
    const int level = SelectVariant(mask);
    __builtin_cpu_init();
    const auto has = [](bool b) { return b; };
    int expected = 0;
    if (has(__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
            __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
            __builtin_cpu_supports("avx512vl")))
        expected = 4;
    else if ((__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
              __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2")) ||
             (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512cd") &&
              __builtin_cpu_supports("avx512er") && __builtin_cpu_supports("avx512pf")))
        expected = 3;
    else if (__builtin_cpu_supports("avx"))
        expected = 2;
    else if (__builtin_cpu_supports("sse4.2"))
        expected = 1;
    EXPECT_EQ(expected, level);
    for (int l = 0; l <= level; ++l)
        EXPECT_TRUE(ProcessorLevels::Has(l)) << ProcessorLevels::MissingFeatures(l);
    std::cout << "This processor selects level " << level << " (feature mask 0x" << std::hex << mask
              << std::dec << ")\n";
    for (int l = level + 1; l <= ProcessorLevels::kHighest; ++l)
        std::cout << "  level " << l << " missing: " << ProcessorLevels::MissingFeatures(l) << "\n";
    RecordProperty("processor_level", level);
}

void SetLeaf4(ReplayedProcessor& cpu, const std::vector<CpuIdRegisters>& caches)
{
    for (std::uint32_t i = 0; i < caches.size(); ++i)
        cpu.Leaf(4, i) = caches[i];
}

// Leaf 4 of one cache: type, line size, partitions, ways and sets.
CpuIdRegisters Cache(std::uint32_t type, std::uint32_t line, std::uint32_t partitions, std::uint32_t ways,
                     std::uint32_t sets)
{
    return {type, (line - 1) | ((partitions - 1) << 12) | ((ways - 1) << 22), sets - 1, 0};
}

TEST(LargestCacheSize, AnotherVendorGets36AndMinusOneOnEveryCall)
{
    ReplayedProcessor cpu(ReplayedProcessor::Vendor::Amd, 16);
    cpu.Leaf(4, 0) = Cache(3, 64, 1, 16, 32768);
    ProcessorInfo info(cpu);
    int reads = 0;
    for (int call = 0; call < 3; ++call)
    {
        std::int32_t size = 123;
        EXPECT_EQ(36, info.GetLargestCacheSize(&size));
        EXPECT_EQ(-1, size);
        if (call == 0)
            reads = cpu.Reads(0);
    }
    EXPECT_EQ(0, cpu.Reads(4));
    EXPECT_EQ(reads, cpu.Reads(0)); // answered from the cache
}

TEST(LargestCacheSize, Leaf4CountsDataAndUnifiedCachesOnly)
{
    // L1 data 48 KiB, an instruction cache larger than every data cache, L2 unified 2 MiB.
    ReplayedProcessor cpu(ReplayedProcessor::Vendor::Intel, 7);
    SetLeaf4(cpu, {Cache(1, 64, 1, 12, 64),
                   Cache(2, 64, 1, 16, 65536),
                   Cache(3, 64, 1, 16, 2048),
                   {0, 0, 0, 0},
                   Cache(3, 64, 1, 16, 1 << 20)});
    ProcessorInfo info(cpu);
    std::int32_t size = 0;
    EXPECT_EQ(0, info.GetLargestCacheSize(&size));
    EXPECT_EQ(2 * 1024 * 1024, size);
    const int reads = cpu.Reads(4);
    EXPECT_EQ(4, reads); // the walk ends at the first type 0
    size = 0;
    EXPECT_EQ(0, info.GetLargestCacheSize(&size));
    EXPECT_EQ(2 * 1024 * 1024, size);
    EXPECT_EQ(reads, cpu.Reads(4));
}

TEST(LargestCacheSize, AnswersOfOtherProcessors)
{
    struct Case
    {
        const char* name;
        std::uint32_t highestLeaf;
        std::vector<std::uint8_t> descriptors;
        std::vector<CpuIdRegisters> leaf4;
        Status status;
        std::int32_t size;
    };
    const Case cases[] = {
        {"highest leaf 1", 1, {0xE2}, {}, 36, -1},
        {"leaf 2 descriptors", 2, {0x2C, 0xE2, 0xD0}, {}, 0, 2 * 1024 * 1024},
        {"leaf 2 small cache from the long table", 3, {0x3D}, {}, 0, 384 * 1024},
        {"leaf 2 without a listed cache", 3, {0x2C, 0x30}, {}, 37, 0},
        {"leaf 4 instruction caches only", 4, {}, {Cache(2, 64, 1, 8, 64)}, 37, 0},
        {"leaf 4 empty", 4, {}, {}, 37, 0},
    };
    for (const Case& c : cases)
    {
        ReplayedProcessor cpu(ReplayedProcessor::Vendor::Intel, c.highestLeaf);
        std::uint32_t regs[3] = {};
        for (std::size_t i = 0; i < c.descriptors.size(); ++i)
            regs[i / 4] |= static_cast<std::uint32_t>(c.descriptors[i]) << (8 * (i % 4));
        cpu.Leaf(2) = {1, regs[0], regs[1], regs[2]};
        SetLeaf4(cpu, c.leaf4);
        ProcessorInfo info(cpu);
        for (int call = 0; call < 2; ++call)
        {
            std::int32_t size = 999;
            EXPECT_EQ(c.status, info.GetLargestCacheSize(&size)) << c.name;
            EXPECT_EQ(c.size, size) << c.name;
        }
    }
    ReplayedProcessor cpu;
    ProcessorInfo info(cpu);
    EXPECT_EQ(-8, info.GetLargestCacheSize(nullptr));
}

TEST(CacheDescriptorQuery, FindsTheLargestListedOuterCache)
{
    struct Case
    {
        const char* name;
        ReplayedProcessor::Vendor vendor;
        CpuIdRegisters leaf2;
        std::uint64_t size;
    };
    constexpr std::uint64_t kUnknown = ProcessorInfo::kUnknownCacheSize;
    constexpr std::uint64_t MiB = 1024 * 1024;
    const Case cases[] = {
        {"2 MiB", ReplayedProcessor::Vendor::Intel, {1, 0xE2, 0, 0}, 2 * MiB},
        {"largest first", ReplayedProcessor::Vendor::Intel, {1, 0xD0E2, 0x4D, 0}, 16 * MiB},
        {"in the upper bytes of eax", ReplayedProcessor::Vendor::Intel, {0x4D000001, 0, 0, 0}, 16 * MiB},
        {"register with bit 31 set", ReplayedProcessor::Vendor::Intel, {1, 0x800000EC, 0x44, 0}, 1 * MiB},
        {"eax with bit 31 set", ReplayedProcessor::Vendor::Intel, {0x80EC0001, 0, 0, 0x43}, 512 * 1024},
        {"below 512 KiB", ReplayedProcessor::Vendor::Intel, {1, 0x3D, 0, 0}, kUnknown},
        {"leaf 2 asks for two calls", ReplayedProcessor::Vendor::Intel, {2, 0xE2, 0, 0}, kUnknown},
        {"no descriptors", ReplayedProcessor::Vendor::Intel, {1, 0, 0, 0}, kUnknown},
        {"another vendor", ReplayedProcessor::Vendor::Amd, {1, 0xE2, 0, 0}, kUnknown},
    };
    for (const Case& c : cases)
    {
        ReplayedProcessor cpu(c.vendor, 4);
        cpu.Leaf(2) = c.leaf2;
        const ProcessorInfo info(cpu);
        EXPECT_EQ(c.size, info.QueryCacheSize()) << c.name;
    }
}

TEST(CacheTables, TheShortTableIsTheLongTablesRowsFrom512KiBUp)
{
    // The two tables come from different places in the code but must agree on every size.
    int rows = 0;
    for (const std::uint8_t* entry = CacheDescriptorTable; entry[0] != 0; entry += 2, ++rows)
    {
        ASSERT_LT(rows, kCacheSizeTableRows);
        EXPECT_EQ(CacheSizeTable[rows].descriptor, entry[0]) << "entry " << rows;
        EXPECT_EQ(static_cast<std::uint64_t>(CacheSizeTable[rows].bytes), CacheDescriptorSize(entry[1]))
            << "entry " << rows;
    }
    EXPECT_EQ(kCacheDescriptorTableEntries, rows);
    EXPECT_EQ(512 * 1024, CacheSizeTable[rows - 1].bytes);
    EXPECT_EQ(384 * 1024, CacheSizeTable[rows].bytes);
    EXPECT_EQ(0, CacheSizeTable[kCacheSizeTableRows].descriptor);
    for (int i = 1; i < kCacheSizeTableRows; ++i)
        EXPECT_LE(CacheSizeTable[i].bytes, CacheSizeTable[i - 1].bytes) << "row " << i;
    EXPECT_EQ(128 * 1024, CacheSizeTable[kCacheSizeTableRows - 1].bytes);
    EXPECT_EQ(24u * 1024 * 1024, CacheDescriptorSize(0xC3));
    EXPECT_EQ(512u * 1024, CacheDescriptorSize(0x11));
}

} // namespace
} // namespace Corvane::SignalPrimitives

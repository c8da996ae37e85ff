// The constant tables: the generator, run again, writes the checked-in file byte for byte, and the
// checked-in rows hold the worked rows, traps included.
#include "signalprocessing/trig/tablegen/TrigTableGenerator.h"
#include "signalprocessing/trig/TrigTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace Corvane::SignalPrimitives
{
namespace
{

std::uint32_t Bits(float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

std::uint64_t Bits(double v)
{
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

TEST(TrigTableGenerator, WritesTheCheckedInTablesAgain)
{
    const char* sourceDir = std::getenv("SL_SOURCE_DIR");
    ASSERT_NE(sourceDir, nullptr);
    std::ifstream in(std::string(sourceDir) + "/signalprocessing/trig/TrigTables.cpp", std::ios::binary);
    ASSERT_TRUE(in.good());
    std::stringstream checkedIn;
    checkedIn << in.rdbuf();
    EXPECT_TRUE(TrigTableGenerator::GenerateSource() == checkedIn.str())
        << "run trig_table_generator to write signalprocessing/trig/TrigTables.cpp";
}

TEST(TrigTables, WindowsOfOneOverTwoPiHoldTheirWorkedRows)
{
    const struct
    {
        int e;
        std::uint32_t w[3];
    } rows32[] = {
        {56, {0, 0, 0}},
        {57, {0, 0, 1}},
        {88, {0, 0, 0xa2f9836e}},
        {150, {0x28be60db, 0x9391054a, 0x7f09d5f4}},
        {152, {0xa2f9836e, 0x4e441529, 0xfc2757d1}},
        {255, {0x9a6ee06d, 0xb14acc9e, 0x21c820ff}},
    };
    for (const auto& r : rows32)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(InvTwoPiWindows[r.e][i], r.w[i]) << "row " << r.e;
    const struct
    {
        int e;
        std::uint64_t w[3];
    } rows64[] = {
        {885, {0, 0, 0}},
        {886, {0, 0, 1}},
        {1023, {0x28b, 0xe60db9391054a7f0, 0x9d5f47d4d377036d}},
        {1075, {0x28be60db9391054a, 0x7f09d5f47d4d3770, 0x36d8a5664f10e410}},
        {2047, {0x9eeb1faf97c5ecf4, 0x1ce7de294a4ba9af, 0xed7ec47e35742158}},
    };
    for (const auto& r : rows64)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(InvTwoPiWindows64f[r.e][i], r.w[i]) << "row " << r.e;
}

TEST(TrigTables, StepTablesHoldTheirWorkedRows)
{
    const struct
    {
        const StepRow32f* table;
        int j;
        std::uint32_t fields[4];
    } rows32[] = {
        {SinStepTable, 0, {0, 0, 0, 0x3f800000}},
        {SinStepTable, 1, {0xb99de7df, 0x3cc90ab0, 0xb005c998, 0x3f800000}},
        // |F′| = √½ exactly: the power of two is 1.0, which a floating-point log2 misses.
        {SinStepTable, 32, {0xbe95f61a, 0x3f3504f3, 0x324fe77a, 0x3f800000}},
        {SinStepTable, 64, {0, 0x3f800000, 0, 0}},
        {CosStepTable, 1, {0x3bdbd541, 0x3f7fec43, 0x3084cd0d, 0xbd000000}},
        {CosStepTable, 128, {0, 0xbf800000, 0, 0}},
    };
    for (const auto& r : rows32)
    {
        const StepRow32f& row = r.table[r.j];
        EXPECT_EQ(Bits(row.derivLo), r.fields[0]) << r.j;
        EXPECT_EQ(Bits(row.valueHi), r.fields[1]) << r.j;
        EXPECT_EQ(Bits(row.valueLo), r.fields[2]) << r.j;
        EXPECT_EQ(Bits(row.derivPow2), r.fields[3]) << r.j;
    }
    for (int j = 0; j < 256; ++j)
        EXPECT_EQ(std::memcmp(&CosStepTable[j], &SinStepTable[(j + 64) % 256], sizeof(StepRow32f)), 0) << j;

    // value_lo truncated to 24 bits in the 512-row tables; zeros are +0.
    const StepRow64f& r64 = Sin64fTable512[64];
    EXPECT_EQ(r64.derivLo, 0.20710678118654752);
    EXPECT_EQ(r64.derivPow2, 0.5);
    EXPECT_EQ(r64.valueHi, 0.7071067811865476);
    EXPECT_EQ(r64.valueLo, -4.833646453065868e-17);
    EXPECT_EQ(Sin64fTable512[127].derivPow2, 0.015625);
    EXPECT_EQ(Sin64fTable512[127].valueLo, 3.793108167266833e-17);
    EXPECT_EQ(Sin64fTable512[511].valueLo, -6.919790271057893e-19);
    EXPECT_EQ(Bits(Sin64fTable512[128].derivPow2), 0u);
    EXPECT_EQ(Cos64fTable512[1].derivLo, 0.0033534617142800737);
    EXPECT_EQ(Cos64fTable512[1].derivPow2, -0.015625);
    for (int j = 0; j < 512; ++j)
        EXPECT_EQ(std::memcmp(&Cos64fTable512[j], &Sin64fTable512[(j + 128) % 512], sizeof(StepRow64f)), 0)
            << j;

    // The 64-row table rounds value_lo to single and holds −0 in rows 16 and 48.
    EXPECT_EQ(Sin64fTable64[1].valueLo, -1.6345824060817233e-18);
    EXPECT_EQ(Sin64fTable64[8].valueLo, -4.833646783938113e-17);
    EXPECT_EQ(Sin64fTable64[15].derivPow2, 0.125);
    EXPECT_EQ(Bits(Sin64fTable64[16].derivPow2), 0x8000000000000000u);
    EXPECT_EQ(Bits(Sin64fTable64[16].derivLo), 0u);
    EXPECT_EQ(Bits(Sin64fTable64[48].derivPow2), 0x8000000000000000u);
    EXPECT_EQ(Bits(Sin64fTable64[48].derivLo), 0x8000000000000000u);
    EXPECT_EQ(Sin64fTable64[32].derivPow2, -1.0);

    EXPECT_EQ(SinCos64fTable16.lk[1], 0x3c756217bc626d19u);
    EXPECT_EQ(SinCos64fTable16.lk[4], 0xbc8bdd34bc8bdd34u);
    EXPECT_EQ(SinCos64fTable16.lk[12], 0x3c8bdd34bc8bdd34u);
    EXPECT_EQ(SinCos64fTable16.lk[15], 0xbc756217bc626d19u);
    EXPECT_EQ(Bits(SinCos64fTable16.ck[8]), 0u);

    EXPECT_EQ(FourOverPiPieces[0], 0.0);
    EXPECT_EQ(FourOverPiPieces[1], 2.0460169813493856e+60);
    EXPECT_EQ(FourOverPiPieces[2], 8.25405428926449e+52);
    EXPECT_EQ(FourOverPiPieces[9], 0.635854184627533);
    EXPECT_EQ(FourOverPiPieces[49], 7.850470542671836e-302);

    EXPECT_EQ(TailMask32f[3][2], 0xffffffffu);
    EXPECT_EQ(TailMask32f[3][3], 0u);
    EXPECT_EQ(TailMask64f[4][3], 0xffffffffffffffffu);
}

} // namespace
} // namespace Corvane::SignalPrimitives

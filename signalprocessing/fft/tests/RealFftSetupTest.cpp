// The size query and the initialisation at every level the processor has: the sizes, the order of
// the checks, where the record and its tables land, the scaling fields, and the record that never
// passes a transform's check when its initialisation failed.
#include "signalprocessing/LevelOperations.h"
#include "signalprocessing/fft/FftTables.h"
#include "signalprocessing/fft/RealFftSpec.h"
#include "signalprocessing/fft/tests/FftTestSupport.h"
#include "signalprocessing/tests/LevelSkip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::SignalPrimitives
{
namespace
{

using Testing::FftSetup;
using Testing::GuardedBuffer;

class RealFftSetupAtLevel : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        SP_SKIP_WITHOUT_LEVEL(GetParam());
        level = LevelOperations::ForLevel(GetParam());
    }

    const LevelOperations* level = nullptr;
};

TEST_P(RealFftSetupAtLevel, SizeQueryReportsTheBuffersOfEachOrderClass)
{
    const struct
    {
        int order;
        std::int32_t fftRecord, init, work;
    } rows[] = {
        {0, 208, 0, 0},    {4, 208, 0, 0},      {5, 384, 0, 0},          {6, 512, 0, 0},
        {7, 1472, 0, 576}, {10, 9088, 0, 4160}, {11, 17792, 2176, 8256}, {17, 1114496, 131200, 524352},
    };
    for (const auto& r : rows)
        for (int flag : {1, 2, 4, 8})
        {
            std::int32_t fftRecord = -1, init = -1, work = -1;
            ASSERT_EQ(level->getRealFftSize(r.order, flag, flag == 4 ? 1 : 0, &fftRecord, &init, &work), 0);
            EXPECT_EQ(fftRecord, r.fftRecord) << r.order;
            EXPECT_EQ(init, r.init) << r.order;
            EXPECT_EQ(work, r.work) << r.order;
        }
}

TEST_P(RealFftSetupAtLevel, SizeQueryChecksOrderPointersFlagInThatOrder)
{
    std::int32_t a = 7, b = 7, c = 7;
    const struct
    {
        const char* name;
        int order;
        int flag;
        bool nullOutput;
        Status expected;
    } rows[] = {
        {"order -1, null outputs", -1, 8, true, -17}, {"order 31", 31, 8, false, -17},
        {"order 30, null output", 30, 8, true, -8},   {"order 30, flag 3", 30, 3, false, -18},
        {"order 30, flag 1", 30, 1, false, -17},      {"order 5, flag 0", 5, 0, false, -18},
        {"order 5, null output", 5, 3, true, -8},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(level->getRealFftSize(r.order, r.flag, 0, &a, r.nullOutput ? nullptr : &b, &c), r.expected)
            << r.name;
        EXPECT_EQ(a, 7) << r.name;
        EXPECT_EQ(b, 7) << r.name;
        EXPECT_EQ(c, 7) << r.name;
    }
}

TEST_P(RealFftSetupAtLevel, RecordStartsAtTheFirst64ByteBoundaryWithTheFlagsScaling)
{
    const struct
    {
        int order;
        int flag;
        std::int32_t forward, inverse;
        float scale;
    } rows[] = {
        {1, 4, 1, 1, 0.70710677f},       {0, 1, 1, 0, 1.0f},         {3, 2, 0, 1, 0.125f}, {6, 8, 0, 0, 0.0f},
        {9, 4, 1, 1, 1.0f / 22.627417f}, {12, 1, 1, 0, 1.0f / 4096},
    };
    for (const auto& r : rows)
        for (std::size_t offset : {std::size_t{0}, std::size_t{8}})
        {
            FftSetup setup(*level, r.order, r.flag, offset, 1);
            ASSERT_TRUE(setup.Ready()) << r.order;
            EXPECT_EQ(reinterpret_cast<std::uint8_t*>(setup.record),
                      setup.SpecMemory().Data() + (offset ? 56 : 0));
            EXPECT_EQ(setup.record->kind, 6);
            EXPECT_EQ(setup.record->order, r.order);
            EXPECT_EQ(setup.record->hint, 1);
            EXPECT_EQ(setup.record->scaleForward, r.forward) << r.order;
            EXPECT_EQ(setup.record->scaleInverse, r.inverse) << r.order;
            EXPECT_EQ(setup.record->scale, r.scale) << r.order;
        }
}

TEST_P(RealFftSetupAtLevel, OrderClassesDecideWhichTablesExist)
{
    for (int order = 0; order <= 17; ++order)
    {
        FftSetup setup(*level, order, 8);
        ASSERT_TRUE(setup.Ready()) << order;
        const RealFftSpec& r = *setup.record;
        const auto* base = reinterpret_cast<const std::uint8_t*>(&r);
        EXPECT_EQ(r.passTwiddles[0], nullptr);
        EXPECT_EQ(r.passTwiddles[1], nullptr);
        if (order <= 4)
        {
            EXPECT_EQ(r.bitReverseTable, nullptr) << order;
            EXPECT_EQ(r.complexTwiddles, nullptr) << order;
            EXPECT_EQ(r.splitTwiddles, nullptr) << order;
            EXPECT_EQ(r.mergeTwiddles, nullptr) << order;
            EXPECT_EQ(r.workSize, 0) << order;
        }
        else if (order <= 6)
        {
            EXPECT_EQ(r.bitReverseTable, nullptr) << order;
            EXPECT_EQ(r.complexTwiddles, nullptr) << order;
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(r.splitTwiddles), base + 192) << order;
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(r.mergeTwiddles), base + 192 + (8 << order) / 4)
                << order;
            EXPECT_EQ(r.workSize, 0) << order;
        }
        else
        {
            EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(r.bitReverseTable), base + 144) << order;
            EXPECT_EQ(r.complexTwiddles,
                      reinterpret_cast<float*>(RoundUp64(r.bitReverseTable + (1 << (order - 3)) + 1)));
            EXPECT_EQ(r.splitTwiddles, r.complexTwiddles + (2 << (order - 1))) << order;
            EXPECT_EQ(r.mergeTwiddles, r.splitTwiddles + (1 << order) / 2) << order;
            EXPECT_EQ(r.workSize, 4 << order) << order;
        }
    }
}

// Record memory, initialisation buffer and work buffer of exactly the reported sizes at every
// misalignment: the set-up writes nothing outside them.
TEST_P(RealFftSetupAtLevel, EveryRecordEndsWithinTheReportedSize)
{
    for (int order = 0; order <= 17; ++order)
        for (std::size_t offset = 0; offset < 64; offset += GetParam() == 0 ? 1 : 7)
        {
            FftSetup setup(*level, order, 4, offset);
            ASSERT_TRUE(setup.Ready()) << order << " at " << offset;
            ASSERT_TRUE(setup.SpecMemory().GuardsIntact()) << order << " at " << offset;
            ASSERT_TRUE(setup.InitBuffer().GuardsIntact()) << order << " at " << offset;
        }
}

TEST_P(RealFftSetupAtLevel, TheHintChangesOnlyItsOwnField)
{
    for (int order : {3, 8, 12})
    {
        std::int32_t s0, i0, w0, s1, i1, w1;
        ASSERT_EQ(level->getRealFftSize(order, 2, 0, &s0, &i0, &w0), 0);
        ASSERT_EQ(level->getRealFftSize(order, 2, 77, &s1, &i1, &w1), 0);
        EXPECT_EQ(std::vector<std::int32_t>({s0, i0, w0}), std::vector<std::int32_t>({s1, i1, w1}));
        FftSetup a(*level, order, 2, 0, 0);
        FftSetup b(*level, order, 2, 0, 77);
        ASSERT_TRUE(a.Ready() && b.Ready());
        EXPECT_EQ(b.record->hint, 77);
        b.record->hint = 0;
        // Same fixed part but for the pointers, same tables.
        EXPECT_EQ(std::memcmp(a.record, b.record, 32), 0) << order;
        const std::size_t tables = a.SpecMemory().Size() - 144 - 63;
        EXPECT_EQ(std::memcmp(reinterpret_cast<std::uint8_t*>(a.record) + 144,
                              reinterpret_cast<std::uint8_t*>(b.record) + 144, tables),
                  0)
            << order;
    }
}

TEST_P(RealFftSetupAtLevel, InitialisationChecksAndLeavesNoUsableRecordOnFailure)
{
    GuardedBuffer memory(1472, 0);
    GuardedBuffer init(2176, 0);
    RealFftSpec* out = nullptr;
    ASSERT_EQ(level->initRealFft(&out, 7, 8, 0, memory.Data(), nullptr), 0);
    RealFftSpec* const valid = out;
    float data[130] = {};
    std::vector<std::uint8_t> work(576);
    ASSERT_EQ(level->realFftForward(data, data, valid, work.data()), 0);

    // A flag of 3 on that memory: -18, the out pointer untouched, the earlier record rejected.
    EXPECT_EQ(level->initRealFft(&out, 7, 3, 5, memory.Data(), nullptr), -18);
    EXPECT_EQ(out, valid);
    EXPECT_EQ(valid->kind, 0);
    EXPECT_EQ(valid->order, 7);
    EXPECT_EQ(valid->hint, 5);
    EXPECT_EQ(level->realFftForward(data, data, valid, work.data()), -13);
    EXPECT_EQ(level->realFftInverseInPlace(data, valid, work.data()), -13);

    // Order 11 without an initialisation buffer: -8 with kind still 0, before any table exists.
    ASSERT_EQ(level->initRealFft(&out, 7, 8, 0, memory.Data(), nullptr), 0);
    GuardedBuffer big(17792, 0);
    RealFftSpec* earlier = nullptr;
    ASSERT_EQ(level->initRealFft(&earlier, 11, 1, 0, big.Data(), init.Data()), 0);
    EXPECT_EQ(level->initRealFft(&out, 11, 1, 0, big.Data(), nullptr), -8);
    EXPECT_EQ(earlier->kind, 0);
    EXPECT_EQ(level->realFftForward(data, data, earlier, work.data()), -13);

    const struct
    {
        const char* name;
        RealFftSpec** out;
        int order;
        std::uint8_t* memory;
        Status expected;
    } rows[] = {
        {"null out pointer, order 40", nullptr, 40, memory.Data(), -8},
        {"null memory, order 40", &out, 40, nullptr, -17},
        {"order -1", &out, -1, memory.Data(), -17},
        {"order 30", &out, 30, memory.Data(), -17},
        {"null memory", &out, 5, nullptr, -8},
    };
    RealFftSpec* const before = out;
    for (const auto& r : rows)
        EXPECT_EQ(level->initRealFft(r.out, r.order, 8, 0, r.memory, init.Data()), r.expected) << r.name;
    EXPECT_EQ(out, before);
    EXPECT_TRUE(memory.GuardsIntact() && big.GuardsIntact() && init.GuardsIntact());
}

TEST_P(RealFftSetupAtLevel, TransformsCheckSpecKindPointersAndWorkInThatOrder)
{
    FftSetup small(*level, 4, 8);
    FftSetup seven(*level, 7, 8);
    ASSERT_TRUE(small.Ready() && seven.Ready());
    std::vector<std::uint8_t> zeros(256, 0);
    const auto* unset = reinterpret_cast<const RealFftSpec*>(RoundUp64(zeros.data()));
    float a[130] = {}, b[130] = {};
    using Call = std::function<Status(const float*, float*, const RealFftSpec*, std::uint8_t*)>;
    const LevelOperations& l = *level;
    const struct
    {
        const char* name;
        Call call;
    } operations[] = {
        {"forward", [&l](const float* s, float* d, const RealFftSpec* r, std::uint8_t* w)
         { return l.realFftForward(s, d, r, w); }},
        {"inverse", [&l](const float* s, float* d, const RealFftSpec* r, std::uint8_t* w)
         { return l.realFftInverse(s, d, r, w); }},
        {"forward in place", [&l](const float*, float* d, const RealFftSpec* r, std::uint8_t* w)
         { return l.realFftForwardInPlace(d, r, w); }},
        {"inverse in place", [&l](const float*, float* d, const RealFftSpec* r, std::uint8_t* w)
         { return l.realFftInverseInPlace(d, r, w); }},
    };
    for (const auto& op : operations)
    {
        EXPECT_EQ(op.call(nullptr, nullptr, nullptr, nullptr), -8) << op.name;
        EXPECT_EQ(op.call(a, nullptr, unset, nullptr), -13) << op.name;
        EXPECT_EQ(op.call(a, nullptr, seven.record, seven.Work()), -8) << op.name;
        EXPECT_EQ(op.call(a, b, seven.record, nullptr), -8) << op.name;
        EXPECT_EQ(op.call(a, b, small.record, nullptr), 0) << op.name;
    }
    EXPECT_EQ(l.realFftForward(nullptr, b, seven.record, seven.Work()), -8);
}

std::string LevelName(const testing::TestParamInfo<int>& info)
{
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Levels, RealFftSetupAtLevel, testing::Range(0, 5), LevelName);

} // namespace
} // namespace Corvane::SignalPrimitives

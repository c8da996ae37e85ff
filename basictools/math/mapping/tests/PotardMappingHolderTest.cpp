#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/TablePotardMapping.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

using namespace Corvane::MappingTools;
using namespace Corvane::MappingTools::PotardMappingUtils;

namespace
{

PotardMappingHolder Ranged(const char* tag, float lo, float hi)
{
    PotardMappingHolder holder = CreateMappingFromName(tag, 3, lo, hi);
    holder.finePrecision = 5;
    holder.inverted = true;
    return holder;
}

void ExpectSameFields(const PotardMappingHolder& a, const PotardMappingHolder& b)
{
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.minimum, b.minimum);
    EXPECT_EQ(a.maximum, b.maximum);
    EXPECT_EQ(a.precision, b.precision);
    EXPECT_EQ(a.finePrecision, b.finePrecision);
    EXPECT_EQ(a.inverted, b.inverted);
    EXPECT_EQ(a.hasOwnRange, b.hasOwnRange);
}

TEST(MappingHolder, DefaultIsLinearOverTheUnitRange)
{
    const PotardMappingHolder holder;
    EXPECT_EQ(holder.kind, 1);
    EXPECT_EQ(holder.minimum, 0.0f);
    EXPECT_EQ(holder.maximum, 1.0f);
    EXPECT_EQ(holder.precision, -1);
    EXPECT_EQ(holder.finePrecision, -1);
    EXPECT_FALSE(holder.hasOwnRange);
    EXPECT_FALSE(holder.inverted);
    EXPECT_EQ(holder.current->Map(0.3f), 0.3f);
}

TEST(MappingHolder, CopiesOwnTheirMappingObject)
{
    const char* const tags[] = {"reverse",
                                "X(2)",
                                "InvX(3)",
                                "Exp(2)",
                                "BipolarExp(2)",
                                "BipolarX(2)",
                                "BipolarVariableRizoviInvPow(2,0.3)",
                                "EnveloppeTime",
                                "MixerTime",
                                "VuMeter",
                                "Harmonic(4)",
                                "PiecewiseLinear(0.2)",
                                "Inverse(1,10)",
                                "StToFreq(440,13)"};
    for (const char* tag : tags)
    {
        auto source = std::make_unique<PotardMappingHolder>(Ranged(tag, -2.0f, 8.0f));
        const float expected = source->current->Map(0.3f);
        PotardMappingHolder copied(*source);
        PotardMappingHolder assigned = CreateMappingFromName("X(7)", -1, 0, 1);
        assigned = *source;
        ExpectSameFields(copied, *source);
        ExpectSameFields(assigned, *source);
        EXPECT_NE(copied.current, source->current) << tag;
        // The copies must not lean on the source's storage.
        source.reset();
        EXPECT_EQ(copied.current->Map(0.3f), expected) << tag;
        EXPECT_EQ(assigned.current->Map(0.3f), expected) << tag;
        // Held in place: copying a description never allocates for its mapping.
        const auto* at = reinterpret_cast<const unsigned char*>(copied.current);
        const auto* begin = reinterpret_cast<const unsigned char*>(&copied);
        EXPECT_TRUE(at >= begin && at < begin + sizeof copied) << tag;
    }
}

TEST(MappingHolder, MoveLeavesALinearSourceWithItsOldRange)
{
    PotardMappingHolder source = Ranged("X(2)", -2.0f, 8.0f);
    PotardMappingHolder target;
    target = std::move(source);
    EXPECT_EQ(target.kind, 3);
    EXPECT_EQ(target.current->GetOrder(), 2.0f);
    EXPECT_EQ(target.minimum, -2.0f);
    EXPECT_EQ(target.maximum, 8.0f);
    EXPECT_TRUE(target.inverted);
    EXPECT_EQ(source.kind, 1);
    EXPECT_FALSE(source.hasOwnRange);
    EXPECT_EQ(source.current->Map(0.3f), 0.3f);
    EXPECT_EQ(source.minimum, -2.0f);
    EXPECT_EQ(source.maximum, 8.0f);
    EXPECT_EQ(source.precision, 3);
    EXPECT_TRUE(source.inverted);

    PotardMappingHolder own = Ranged("Harmonic(4)", 0, 1);
    own = std::move(own);
    EXPECT_EQ(own.kind, 12);
    own = static_cast<const PotardMappingHolder&>(own);
    EXPECT_EQ(own.current->Map(1.0f), 4.0f);
}

TEST(MappingHolder, CustomMappingsAreSharedNotOwned)
{
    auto table = std::make_unique<TablePotardMapping>(std::vector<float>{0.0f, 0.5f, 1.0f});
    {
        PotardMappingHolder first(table.get());
        EXPECT_EQ(first.kind, 16);
        EXPECT_TRUE(first.hasOwnRange);
        PotardMappingHolder second(first);
        PotardMappingHolder third;
        third = first;
        EXPECT_EQ(first.current, table.get());
        EXPECT_EQ(second.current, table.get());
        EXPECT_EQ(third.current, table.get());
        third = CreateMappingFromName("X(2)", -1, 0, 1);
        EXPECT_EQ(third.kind, 3);
        EXPECT_FALSE(third.hasOwnRange);
    }
    // Holders gone, the table lives on.
    EXPECT_FLOAT_EQ(table->Map(0.25f), 0.25f);
}

} // namespace

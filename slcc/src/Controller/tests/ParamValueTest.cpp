#include "slcc/src/Controller/ParamValue.h"

#include "testsupport/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;

using Corvane::ParamValue;

namespace
{

std::vector<std::uint8_t> Counting(std::size_t n, std::uint8_t first = 1)
{
    std::vector<std::uint8_t> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

std::vector<std::uint8_t> BytesOf(const ParamValue& v)
{
    return std::vector<std::uint8_t>(v.GetBytes(), v.GetBytes() + v.GetByteSize());
}

ParamValue Bytes(std::size_t n, std::uint8_t first = 1)
{
    ParamValue v;
    const auto data = Counting(n, first);
    v.SetBytes(data.data(), n);
    return v;
}

TEST(ParamValue, NewValueIsTheFloatZero)
{
    const ParamValue v;
    EXPECT_EQ(v.GetType(), ParamValue::kType_Float);
    EXPECT_EQ(v.GetByteSize(), 4u);
    EXPECT_EQ(v.GetFloat(), 0.0f);
}

TEST(ParamValue, SetBytesKeepsOrReplacesTheBuffer)
{
    // Whether the heap buffer is reused shows in its address: kept when the old capacity lies within
    // [n, 2n], reallocated otherwise, released at 8 bytes or fewer.
    struct Case
    {
        std::size_t before;
        std::size_t after;
        bool sameBuffer;
        bool inPlace;
    } const cases[] = {
        {20, 8, false, true},   {30, 20, true, false}, {50, 20, false, false},
        {20, 30, false, false}, {20, 10, true, false}, {4, 9, false, false},
    };
    for (const Case& c : cases)
    {
        ParamValue v = Bytes(c.before, 100);
        const std::uint8_t* old = v.GetBytes();
        const auto fresh = Counting(c.after, 7);
        v.SetBytes(fresh.data(), c.after);
        EXPECT_EQ(BytesOf(v), fresh) << c.before << " -> " << c.after;
        EXPECT_EQ(v.GetType(), ParamValue::kType_Data);
        if (c.inPlace)
            EXPECT_TRUE(v.GetBytes() >= reinterpret_cast<const std::uint8_t*>(&v) &&
                        v.GetBytes() < reinterpret_cast<const std::uint8_t*>(&v + 1));
        else
            EXPECT_EQ(v.GetBytes() == old, c.sameBuffer) << c.before << " -> " << c.after;
    }
}

TEST(ParamValue, SetBytesWithoutSourceGivesZeros)
{
    ParamValue v = Bytes(30);
    v.SetBytes(nullptr, 6);
    EXPECT_EQ(BytesOf(v), std::vector<std::uint8_t>(6, 0));
    v.SetBytes(nullptr, 40);
    EXPECT_EQ(BytesOf(v), std::vector<std::uint8_t>(40, 0));
}

TEST(ParamValue, SetBytesFromItsOwnBuffer)
{
    ParamValue v = Bytes(30);
    const std::vector<std::uint8_t> before = BytesOf(v);
    v.SetBytes(v.GetBytes() + 5, 20); // reuses the buffer, overlapping source
    EXPECT_EQ(BytesOf(v), std::vector<std::uint8_t>(before.begin() + 5, before.begin() + 25));
    v.SetBytes(v.GetBytes() + 2, 6); // releases the buffer the source lies in
    EXPECT_EQ(BytesOf(v), std::vector<std::uint8_t>(before.begin() + 7, before.begin() + 13));
}

TEST(ParamValue, SetDataIntoAByteString)
{
    LogCapture log;
    ParamValue v = Bytes(10);
    const auto three = Counting(3, 50);
    EXPECT_TRUE(v.SetData(three.data(), ParamValue::kType_Data, 3));
    EXPECT_EQ(BytesOf(v), (std::vector<std::uint8_t>{50, 51, 52, 0, 0, 0, 0, 0, 0, 0}));

    const auto twelve = Counting(12, 80);
    EXPECT_FALSE(v.SetData(twelve.data(), ParamValue::kType_Data, 12));
    EXPECT_EQ(BytesOf(v), (std::vector<std::uint8_t>{50, 51, 52, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(
        log.Contains("param value : data copied is bigger than the buffer size \n[LOG] ## mDataByteSize = "
                     "10\n[LOG] ## inDataSize = 12"));

    EXPECT_FALSE(v.SetData(nullptr, ParamValue::kType_Data, 3));
    EXPECT_FALSE(v.SetData(three.data(), 7, 3));
    EXPECT_TRUE(log.Contains("\n[LOG] ## mType = 0"));
    EXPECT_EQ(v.GetByteSize(), 10u);
}

TEST(ParamValue, SetDataOfAFloat)
{
    LogCapture log;
    ParamValue v = Bytes(20);
    const float f[2] = {0.75f, 9.0f};
    EXPECT_FALSE(v.SetData(f, ParamValue::kType_Float, 8));
    EXPECT_EQ(v.GetType(), ParamValue::kType_Float);
    EXPECT_EQ(v.GetByteSize(), 4u);
    EXPECT_EQ(v.GetFloat(), 0.75f);
    EXPECT_TRUE(log.Contains("datasize should be 4"));

    EXPECT_TRUE(v.SetData(&f[1], ParamValue::kType_Float, 4));
    EXPECT_EQ(v.GetFloat(), 9.0f);

    // A byte string cannot take data into a float value.
    const std::uint8_t b[2] = {1, 2};
    log.Clear();
    EXPECT_FALSE(v.SetData(b, ParamValue::kType_Data, 2));
    EXPECT_EQ(v.GetFloat(), 9.0f);
    EXPECT_TRUE(log.Contains("param value : data copied but buffer not initialized "));
}

TEST(ParamValue, SetDataOfAFloatReadsNoFurtherThanItsSource)
{
    // Run under the address sanitizer, a read past the two bytes would stop the test.
    auto* two = new std::uint8_t[2]{0x00, 0x00};
    ParamValue v;
    EXPECT_FALSE(v.SetData(two, ParamValue::kType_Float, 2));
    EXPECT_EQ(v.GetFloat(), 0.0f);
    delete[] two;
}

TEST(ParamValue, GetFloatOfAByteStringLogsTheCondition)
{
    LogCapture log;
    const std::uint8_t bytes[2] = {0x00, 0x00};
    ParamValue v;
    v.SetBytes(bytes, 2);
    EXPECT_EQ(v.GetFloat(), 0.0f);
    EXPECT_TRUE(log.Contains("Condition failed  => mType == kType_Float\nin file : ParamValue:142"));
}

TEST(ParamValue, CopiesAreDeepAndKeepTheKind)
{
    ParamValue longText = Bytes(25);
    ParamValue copy(longText);
    EXPECT_EQ(BytesOf(copy), BytesOf(longText));
    EXPECT_NE(copy.GetBytes(), longText.GetBytes());

    ParamValue number;
    const float f = 0.3f;
    number.SetData(&f, ParamValue::kType_Float, 4);
    copy = number;
    EXPECT_EQ(copy.GetType(), ParamValue::kType_Float);
    EXPECT_EQ(copy.GetFloat(), 0.3f);

    copy = longText;
    copy = copy;
    EXPECT_EQ(BytesOf(copy), BytesOf(longText));
    ParamValue shortText = Bytes(3);
    copy = shortText;
    EXPECT_EQ(BytesOf(copy), Counting(3));
}

TEST(ParamValue, MovesTakeTheContentsAndLeaveTheFloatZero)
{
    const float f = 0.3f;
    ParamValue number;
    number.SetData(&f, ParamValue::kType_Float, 4);
    struct Case
    {
        const char* what;
        ParamValue source;
    } cases[] = {{"float", number}, {"bytes in place", Bytes(8)}, {"bytes on the heap", Bytes(25)}};
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes = BytesOf(c.source);
        const std::uint32_t type = c.source.GetType();
        const bool onHeap = bytes.size() > 8;
        const std::uint8_t* buffer = c.source.GetBytes();

        ParamValue built(std::move(c.source));
        EXPECT_EQ(built.GetType(), type);
        EXPECT_EQ(BytesOf(built), bytes);
        if (onHeap)
        {
            EXPECT_EQ(built.GetBytes(), buffer); // the buffer changed hands, it was not copied
        }
        EXPECT_EQ(c.source.GetType(), ParamValue::kType_Float);
        EXPECT_EQ(c.source.GetFloat(), 0.0f);

        // Into a value that holds a buffer of its own, which is freed (the leak check sees it).
        ParamValue assigned = Bytes(40, 7);
        assigned = std::move(built);
        EXPECT_EQ(assigned.GetType(), type);
        EXPECT_EQ(BytesOf(assigned), bytes);
        EXPECT_EQ(built.GetType(), ParamValue::kType_Float);
        EXPECT_EQ(BytesOf(built), BytesOf(ParamValue()));

        // The moved-from value is whole again: it takes a value back.
        built = std::move(assigned);
        EXPECT_EQ(BytesOf(built), bytes);
        auto& self = built;
        built = std::move(self);
        EXPECT_EQ(BytesOf(built), bytes);
    }
}

} // namespace

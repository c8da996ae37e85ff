#include "slcc/src/Controller/DeviceStateWords.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Corvane::SonicLoom;

namespace
{

constexpr std::uint16_t kUntouched = 0xBEEF;

StateWordBuffer Fresh()
{
    StateWordBuffer b;
    b.fill(kUntouched);
    return b;
}

// Every word holds its own number, so a read shows which word it came from.
template <class Image> Image Numbered()
{
    Image image;
    for (std::size_t i = 0; i < image.words.size(); ++i)
        image.words[i] = static_cast<std::uint16_t>(i);
    return image;
}

TEST(SL4StateWords, WordsArraysAndBits)
{
    SL4StateImage image = Numbered<SL4StateImage>();
    image.words[4] = 0b0100;
    image.words[165] = 0x0010;
    image.words[168] = 0xFFFF;
    struct Case
    {
        std::uint16_t field;
        std::uint16_t channel;
        bool result;
        std::uint16_t value; // kUntouched: nothing written
    } const cases[] = {
        {3, 99, true, 3},
        {16, 7, true, 23},
        {16, 8, false, kUntouched},
        {4, 2, true, 1},
        {4, 1, true, 0},
        {4, 4, false, kUntouched},
        {164, 20, true, 1},
        {164, 21, true, 0},
        {164, 24, false, kUntouched},
        {168, 15, true, 1},
        {168, 16, true, 0},
        {168, 0xCAFE, true, 0},
        {168, 32, true, 1},
        {17, 0, true, kUntouched},
        {336, 0, true, 336},
        {336, 1, false, kUntouched},
        {81, 2, true, 83},
        {81, 3, false, kUntouched},
        {305, 2, false, kUntouched},
        {307, 1, true, 308},
        {228, 47, true, 275},
        {228, 48, false, kUntouched},
        {341, 0, true, 341},
        {400, 0, true, kUntouched},
    };
    for (const Case& c : cases)
    {
        StateWordBuffer out = Fresh();
        EXPECT_EQ(GetDeviceStateWord(image, c.field, c.channel, out), c.result)
            << c.field << "/" << c.channel;
        EXPECT_EQ(out[0], c.value) << c.field << "/" << c.channel;
        EXPECT_EQ(out[1], kUntouched) << c.field << "/" << c.channel;
    }
}

TEST(SL4StateWords, BlockCopiesEightWords)
{
    const SL4StateImage image = Numbered<SL4StateImage>();
    StateWordBuffer out = Fresh();
    EXPECT_TRUE(GetDeviceStateWord(image, 342, 0, out));
    for (std::uint16_t i = 0; i < 8; ++i)
        EXPECT_EQ(out[i], 342 + i);
}

TEST(SLEXStateWords, Reads)
{
    SLEXStateImage image = Numbered<SLEXStateImage>();
    image.words[80] = 0x0008;
    image.words[86] = 0x0001;
    struct Case
    {
        std::uint16_t field;
        std::uint16_t channel;
        std::uint8_t result;
        std::uint16_t value;
    } const cases[] = {
        {80, 0xCAFE, 1, 0x0008}, {80, 3, 1, 1},          {80, 2, 1, 0},
        {80, 16, 0, kUntouched}, {86, 0, 1, 1},          {86, 0xCAFE, 0, kUntouched},
        {89, 7, 1, 96},          {89, 8, 0, kUntouched}, {21, 9, 1, 30},
        {132, 5, 1, 132},        {5, 0, 0, kUntouched},  {133, 0, 0, kUntouched},
        {14, 0xCAFE, 1, 14},     {12, 8, 0, kUntouched},
    };
    for (const Case& c : cases)
    {
        StateWordBuffer out = Fresh();
        EXPECT_EQ(GetDeviceStateWord(image, c.field, c.channel, out), c.result)
            << c.field << "/" << c.channel;
        EXPECT_EQ(out[0], c.value) << c.field << "/" << c.channel;
    }
    StateWordBuffer block = Fresh();
    EXPECT_NE(GetDeviceStateWord(image, 114, 0, block), 0);
    EXPECT_EQ(block[7], 121);
}

struct WriteCase
{
    const char* what;
    std::uint16_t field;
    std::uint16_t channel;
    std::uint16_t value;
    std::uint16_t channelTypes[10]; // words 21..30
    bool result;
    std::size_t changedWord;
    std::uint16_t changedTo;
    int markerWord; // -1: no marker expected
    std::uint16_t markerValue;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c)
{
    return os << c.what;
}

class SLEXWrites : public ::testing::TestWithParam<WriteCase>
{
};

TEST_P(SLEXWrites, ChangeTheFieldAndItsMarkerOnly)
{
    const WriteCase& c = GetParam();
    SLEXStateImage image;
    for (int i = 0; i < 10; ++i)
        image.words[21 + i] = c.channelTypes[i];
    image.words[17] = 0x1717;
    SLEXStateImage expected = image;
    if (c.result || c.markerWord == -2)
        expected.words[c.changedWord] = c.changedTo;
    if (c.result && c.markerWord >= 0)
        expected.words[static_cast<std::size_t>(c.markerWord)] = c.markerValue;

    StateWordBuffer in{};
    in[0] = c.value;
    EXPECT_EQ(SetDeviceStateWord(image, c.field, c.channel, in), c.result);
    for (std::size_t i = 0; i < SLEXStateImage::kWords; ++i)
        EXPECT_EQ(image.words[i], expected.words[i]) << "word " << i;
}

// markerWord -2: a marker field itself, written although the result is false.
INSTANTIATE_TEST_SUITE_P(
    Fields, SLEXWrites,
    ::testing::Values(
        WriteCase{"bit of field 12 on a type-2 channel", 12, 0, 1, {2}, true, 12, 0x0001, 3, 1},
        WriteCase{"field 12 on a type-1 channel", 12, 0, 1, {1}, false, 0, 0, -1, 0},
        WriteCase{"field 12 through the second type word",
                  12,
                  1,
                  1,
                  {0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
                  true,
                  12,
                  0x0002,
                  3,
                  1},
        WriteCase{"field 12 channel 2 has no second type word",
                  12,
                  2,
                  1,
                  {0, 0, 0, 0, 0, 0, 0, 0, 2, 2},
                  false,
                  0,
                  0,
                  -1,
                  0},
        WriteCase{"field 4 on a type-1 channel", 4, 1, 77, {0, 1}, true, 5, 77, 3, 1},
        WriteCase{"field 4 through word 30", 4, 1, 77, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true, 5, 77, 3, 1},
        WriteCase{"field 4 past its array", 4, 8, 77, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, false, 0, 0, -1, 0},
        WriteCase{"field 14 bit only", 14, 0xCAFE, 5, {1}, false, 0, 0, -1, 0},
        WriteCase{"field 14 bit on any typed channel", 14, 3, 1, {0, 0, 0, 3}, true, 14, 0x0008, 3, 1},
        WriteCase{"field 56 element 5", 56, 5, 9, {}, true, 61, 9, 31, 2},
        WriteCase{"field 32 element 23", 32, 23, 9, {}, true, 55, 9, 31, 1},
        WriteCase{"field 80 whole word", 80, 0xCAFE, 0xA5A5, {}, true, 80, 0xA5A5, 31, 4},
        WriteCase{"field 88 whole word", 88, 0xCAFE, 0x0FFF, {}, true, 88, 0x0FFF, 31, 4},
        WriteCase{"field 88 past its bits", 88, 12, 1, {}, false, 0, 0, -1, 0},
        WriteCase{"field 84 has no whole word", 84, 0xCAFE, 1, {}, false, 0, 0, -1, 0},
        WriteCase{"field 19 has no marker", 19, 7, 1, {}, true, 19, 0x0080, -1, 0},
        WriteCase{"field 122 element 3", 122, 3, 4, {}, true, 125, 4, 97, 1},
        WriteCase{"marker word 31 itself", 31, 0, 6, {}, false, 31, 6, -2, 0},
        WriteCase{"not a field", 5, 0, 6, {}, false, 0, 0, -1, 0}));

TEST(SLEXStateWords, SourceTwoCopiesTheSecondSetting)
{
    SLEXStateImage image;
    image.words[17] = 0x1717;
    StateWordBuffer in{};
    in[0] = 1;
    EXPECT_TRUE(SetDeviceStateWord(image, 16, 0, in));
    EXPECT_EQ(image.words[18], 0);
    in[0] = 2;
    EXPECT_TRUE(SetDeviceStateWord(image, 16, 0, in));
    EXPECT_EQ(image.words[16], 2);
    EXPECT_EQ(image.words[18], 0x1717);
    EXPECT_EQ(image.words[3], 1);
}

TEST(SLEXStateWords, ClearsBitsAndWritesBlocks)
{
    SLEXStateImage image;
    image.words[21] = 2;
    image.words[12] = 0x00FF;
    StateWordBuffer zero{};
    EXPECT_TRUE(SetDeviceStateWord(image, 12, 0, zero));
    EXPECT_EQ(image.words[12], 0x00FE);

    StateWordBuffer block;
    for (std::uint16_t i = 0; i < 8; ++i)
        block[i] = static_cast<std::uint16_t>(0x100 + i);
    EXPECT_TRUE(SetDeviceStateWord(image, 104, 0, block));
    for (std::uint16_t i = 0; i < 8; ++i)
        EXPECT_EQ(image.words[104 + i], 0x100 + i);
    EXPECT_EQ(image.words[97], 1);
    EXPECT_EQ(image.words[112], 0); // the block ends at word 111
}

TEST(RA2StateWords, WidensWithOrWithoutSign)
{
    RA2StateImage image;
    image.bytes[37] = 0xFF;
    image.bytes[38] = 0xFF;
    image.bytes[35] = 0xFF;
    image.bytes[36] = 0xFF;
    const std::uint8_t wide[4] = {0x78, 0x56, 0x34, 0x12};
    std::memcpy(&image.bytes[9], wide, 4);
    image.bytes[60 + 2 + 18] = 42; // field 35, index 2
    image.bytes[154] = 0x00;
    image.bytes[155] = 0x80;
    struct Case
    {
        std::uint16_t field;
        std::uint16_t channel;
        std::int32_t value; // 1234567: nothing written
    } const cases[] = {
        {4, 0, -1},      {3, 0, 65535},     {74, 0, 0x12345678}, {35, 2, 42},      {35, 3, 1234567},
        {60, 0, -32768}, {58, 13, 1234567}, {22, 0, 1234567},    {76, 0, 1234567}, {66, 4, 1234567},
    };
    for (const Case& c : cases)
    {
        std::int32_t out = 1234567;
        GetDeviceStateWord(image, c.field, c.channel, out);
        EXPECT_EQ(out, c.value) << c.field << "/" << c.channel;
    }
}

TEST(RA2StateWords, SomeReadsSetTheReadMarker)
{
    for (std::uint16_t field : {62, 63, 66})
    {
        RA2StateImage image;
        std::int32_t out = 0;
        GetDeviceStateWord(image, field, 0, out);
        EXPECT_EQ(image.bytes[104], 1) << field;
        EXPECT_EQ(image.bytes[105], 0) << field;
        std::int32_t marker = 0;
        GetDeviceStateWord(image, 57, 0, marker);
        EXPECT_EQ(marker, 1);
    }
    RA2StateImage image;
    std::int32_t out = 0;
    GetDeviceStateWord(image, 65, 0, out);
    GetDeviceStateWord(image, 66, 9, out);
    EXPECT_EQ(image.bytes[104], 0);
}

TEST(RA2StateWords, HighestIndexesStayInsideTheImage)
{
    RA2StateImage image;
    for (std::size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<std::uint8_t>(i);
    struct Case
    {
        std::uint16_t field;
        std::uint16_t channel;
        std::int32_t value;
    } const cases[] = {{66, 3, 172}, {67, 0, 172}, {72, 0, 177},
                       {17, 3, 106}, {18, 3, 108}, {59, 12, -0x6466}};
    for (const Case& c : cases)
    {
        std::int32_t out = -1;
        GetDeviceStateWord(image, c.field, c.channel, out);
        EXPECT_EQ(out, c.value) << c.field << "/" << c.channel;
    }
}

} // namespace

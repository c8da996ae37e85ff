#include "OpenedAudioInterface.h"

#include <gtest/gtest.h>

using namespace Corvane::USB;
using namespace Corvane::USB::Testing;

using AudioRequests = OpenedAudioInterface;

TEST_F(AudioRequests, CurrentValueIsAddressedToTheEntityAndReadLittleEndian)
{
    fake->cur[{41, 1}] = Le(48000, 4);
    uint32_t value = 0;
    ASSERT_EQ(audio->GetCurrentValue(2, 41, 0x0401, 3, value, 10), Success);
    EXPECT_EQ(value, 48000u);
    const auto r = fake->Requests().at(0);
    EXPECT_EQ(r.requestType, 0xA1);
    EXPECT_EQ(r.request, 1);
    EXPECT_EQ(r.value, 0x0103);
    EXPECT_EQ(r.index, (41 << 8) | 2);
    EXPECT_EQ(r.length, 4);
    EXPECT_EQ(r.timeout, 10u);

    ASSERT_EQ(audio->SetCurrentValue(0, 40, 0x0101, 0, 0x1234502, 100), Success);
    EXPECT_EQ(fake->cur[(std::pair<uint8_t, uint8_t>{40, 1})], (std::vector<uint8_t>{0x02}))
        << "one byte wide";
    EXPECT_EQ(fake->Requests().back().requestType, 0x21);
}

TEST_F(AudioRequests, BadWidthsAndShortAnswers)
{
    uint32_t value = 0;
    EXPECT_EQ(audio->GetCurrentValue(0, 41, 0x0501, 0, value, 10), NotSupported);
    EXPECT_EQ(audio->SetCurrentValue(0, 41, 0x0501, 0, 1, 10), NotSupported);
    std::vector<AudioInterface::RangeEntry> ranges;
    EXPECT_EQ(audio->GetRange(0, 41, 0x0501, 0, ranges, 10), NotSupported);
    EXPECT_TRUE(fake->Requests().empty()) << "nothing sent for an impossible width";

    fake->cur[{41, 1}] = {0x44, 0xAC};
    EXPECT_EQ(audio->GetCurrentValue(0, 41, 0x0401, 0, value, 10), BadDeviceResponse);
    EXPECT_EQ(audio->GetCurrentValue(0, 42, 0x0401, 0, value, 10), GenericFailure) << "a stall is passed on";
}

TEST_F(AudioRequests, RangeBlocks)
{
    fake->range[{41, 1}] = RangeBlock({{44100, 48000, 3900}, {96000, 96000, 0}}, 4);
    std::vector<AudioInterface::RangeEntry> ranges;
    ASSERT_EQ(audio->GetRange(0, 41, 0x0401, 0, ranges, 50), Success);
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(ranges[0].minimum, 44100u);
    EXPECT_EQ(ranges[0].maximum, 48000u);
    EXPECT_EQ(ranges[0].resolution, 3900u);
    EXPECT_EQ(ranges[1].minimum, 96000u);
    const auto requests = fake->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].length, 2);
    EXPECT_EQ(requests[1].length, 2 + 2 * 12);

    fake->range[{42, 1}] = RangeBlock({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0);
    ASSERT_EQ(audio->GetRange(0, 42, 0x0001, 0, ranges, 50), Success);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[2].maximum, 0u);

    fake->range[{43, 1}] = RangeBlock({}, 4);
    ASSERT_EQ(audio->GetRange(0, 43, 0x0401, 0, ranges, 50), Success);
    EXPECT_TRUE(ranges.empty());

    // A count no real device reports: refused without a second, oversized request.
    fake->range[{44, 1}] = {0xFF, 0xFF};
    fake->ClearRequests();
    EXPECT_EQ(audio->GetRange(0, 44, 0x0401, 0, ranges, 50), BadDeviceResponse);
    EXPECT_EQ(fake->Requests().size(), 1u);

    fake->range[{45, 1}] = {2, 0, 1, 2, 3};
    EXPECT_EQ(audio->GetRange(0, 45, 0x0401, 0, ranges, 50), BadDeviceResponse)
        << "block shorter than its count";

    fake->handler = [](const ControlRequest& r, uint8_t*)
    {
        return r.requestType == 0x21 && r.request == 2 ? int(r.length) - (r.index >> 8 == 47)
                                                       : FakeLibusb::NotHandled;
    };
    EXPECT_EQ(audio->SetRange(0, 47, 0x0401, 0, {{1, 2, 3}}, 50), BadDeviceResponse) << "a short write";
    ASSERT_EQ(audio->SetRange(0, 46, 0x0401, 0, {{1, 2, 3}}, 50), Success);
    EXPECT_EQ(fake->Requests().back().requestType, 0x21);
    EXPECT_EQ(fake->Requests().back().request, 2);
    EXPECT_EQ(fake->Requests().back().length, 14);
}

TEST_F(AudioRequests, MemoryAndVendorRequests)
{
    fake->handler = [](const ControlRequest& r, uint8_t*)
    { return (r.requestType & 0x60) == 0x40 ? int(r.length) : FakeLibusb::NotHandled; };
    fake->memory[78] = std::vector<uint8_t>(0x400, 0);
    fake->memory[78][0x312] = 0xAB;
    uint8_t data[4] = {};
    uint32_t transferred = 0;
    ASSERT_EQ(audio->GetAudioEntityMemory(0, 78, 0x0312, 4, data, transferred, 0, Mem), Success);
    EXPECT_EQ(transferred, 4u);
    EXPECT_EQ(data[0], 0xAB);
    auto r = fake->Requests().back();
    EXPECT_EQ(r.requestType, 0xA1);
    EXPECT_EQ(r.request, 3);
    EXPECT_EQ(r.value, 0x0312);
    EXPECT_EQ(r.index, 78 << 8);
    EXPECT_EQ(r.timeout, 0u);

    EXPECT_EQ(audio->SetAudioEntityMemory(0, 78, 0x0312, 4, data, transferred, 1000, VendorMemWrite, 2),
              Success);
    r = fake->Requests().back();
    EXPECT_EQ(r.requestType, 0x41);
    EXPECT_EQ(r.request, 34);

    EXPECT_EQ(audio->VendorRequestIn(0xE2, 0x98, 5, 6, 4, data, transferred, 1000), Success);
    EXPECT_EQ(fake->Requests().back().requestType, 0xC2);
    EXPECT_EQ(audio->VendorRequestOut(0x01, 0x18, 5, 6, 4, data, transferred, 1000), Success);
    EXPECT_EQ(fake->Requests().back().requestType, 0x41);
}

TEST(SampleRateRanges, ExpandIntoTheRatesOffered)
{
    using R = AudioInterface::RangeEntry;
    struct Case
    {
        std::vector<R> ranges;
        std::vector<uint32_t> rates;
    };
    const Case cases[] = {
        {{{44100, 48000, 3900}}, {44100, 48000}},
        {{{48000, 48000, 0}}, {48000}},
        {{{44100, 0, 0}, {48000, 0, 0}, {96000, 0, 0}}, {44100, 48000, 96000}},
        {{{48000, 44100, 100}}, {}},
        {{{4294967290u, 4294967295u, 4}}, {4294967290u, 4294967294u}},
        {{{4294967295u, 4294967295u, 1}}, {4294967295u}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandSampleRateRanges(c.ranges), c.rates);
    EXPECT_EQ(ExpandSampleRateRanges({{0, 4294967295u, 1}}).size(), 1024u) << "a hostile range stays bounded";
}

#include "tools/devsim/tests/SimFixture.h"

#include <cstring>

namespace
{
class AudioRequests : public SimFixture
{
protected:
    // UAC2 entity request on interface 0: wValue = selector << 8 | channel, wIndex = entity << 8.
    int In(uint8_t request, uint8_t entity, uint8_t selector, uint8_t* data, uint16_t length)
    {
        return libusb_control_transfer(h, 0xA1, request, static_cast<uint16_t>(selector << 8), entity << 8,
                                       data, length, 500);
    }
    int Out(uint8_t request, uint8_t entity, uint8_t selector, uint8_t* data, uint16_t length)
    {
        return libusb_control_transfer(h, 0x21, request, static_cast<uint16_t>(selector << 8), entity << 8,
                                       data, length, 500);
    }
    uint32_t Rate(uint8_t entity)
    {
        uint8_t b[4] = {};
        EXPECT_EQ(In(1, entity, 1, b, 4), 4);
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24);
    }
    void Plug(const char* text)
    {
        device = devsim_plug(text);
        ASSERT_GT(device, 0);
        h = Open(device);
        ASSERT_NE(h, nullptr);
    }
    int device = 0;
    libusb_device_handle* h = nullptr;
};

TEST_F(AudioRequests, SampleRateIsReadSetAndRangedOnEveryClockSource)
{
    Plug("sl4 rate=44100");
    EXPECT_EQ(Rate(41), 44100u);
    EXPECT_EQ(Rate(79), 44100u) << "the model's own rate entity follows the device rate";
    uint8_t set[4] = {0x80, 0xBB, 0x00, 0x00}; // 48000
    EXPECT_EQ(Out(1, 41, 1, set, 4), 4);
    EXPECT_EQ(Rate(42), 48000u);
    EXPECT_EQ(devsim_get_sample_rate(device), 48000u);
    uint8_t unsupported[4] = {0x00, 0x7D, 0x00, 0x00}; // 32000
    EXPECT_EQ(Out(1, 41, 1, unsupported, 4), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(Rate(41), 48000u);

    // RANGE: the count first, then the whole block.
    uint8_t range[2 + 6 * 12] = {};
    ASSERT_EQ(In(2, 41, 1, range, 2), 2);
    ASSERT_EQ(range[0], 6);
    ASSERT_EQ(In(2, 41, 1, range, sizeof range), 2 + 6 * 12);
    uint32_t last = 0;
    std::memcpy(&last, range + 2 + 5 * 12, 4);
    EXPECT_EQ(last, 192000u);
}

TEST_F(AudioRequests, ConfiguredRateRangeIsReported)
{
    Plug("ra2 rates=44100-48000:3900 rate=48000");
    uint8_t range[14] = {};
    ASSERT_EQ(In(2, 41, 1, range, sizeof range), 14);
    uint32_t v[3];
    std::memcpy(v, range + 2, 12);
    EXPECT_EQ(range[0], 1);
    EXPECT_EQ(v[0], 44100u);
    EXPECT_EQ(v[1], 48000u);
    EXPECT_EQ(v[2], 3900u);
    EXPECT_EQ(devsim_set_sample_rate(device, 44100 + 3900), 0);
    EXPECT_EQ(devsim_set_sample_rate(device, 46000), -1);
}

TEST_F(AudioRequests, SelectorAndValidityFollowTheFrontPanel)
{
    Plug("slex");
    uint8_t b[1] = {};
    ASSERT_EQ(In(1, 40, 1, b, 1), 1);
    EXPECT_EQ(b[0], 1);
    b[0] = 3;
    EXPECT_EQ(Out(1, 40, 1, b, 1), 1);
    EXPECT_EQ(devsim_get_selected_clock(device), 2);
    b[0] = 4;
    EXPECT_EQ(Out(1, 40, 1, b, 1), LIBUSB_ERROR_PIPE) << "only three inputs";
    b[0] = 0;
    EXPECT_EQ(Out(1, 40, 1, b, 1), LIBUSB_ERROR_PIPE);
    ASSERT_EQ(devsim_select_clock(device, 1), 0);
    ASSERT_EQ(In(1, 40, 1, b, 1), 1);
    EXPECT_EQ(b[0], 2);

    ASSERT_EQ(In(1, 42, 2, b, 1), 1);
    EXPECT_EQ(b[0], 0);
    ASSERT_EQ(devsim_set_clock_valid(device, 1, 1), 0);
    ASSERT_EQ(In(1, 42, 2, b, 1), 1);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(In(1, 77, 1, b, 1), LIBUSB_ERROR_PIPE) << "no such entity";
    uint8_t rate[4];
    EXPECT_EQ(In(1, 79, 1, rate, 4), LIBUSB_ERROR_PIPE) << "entity 79 is not a clock on this model";
    EXPECT_EQ(In(1, 10, 1, rate, 4), 4);
}

TEST_F(AudioRequests, EntityMemoryKeepsWhatWasWrittenPerEntityAddressAndRequest)
{
    Plug("sl4");
    uint8_t word[2] = {0x34, 0x12};
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 3, 0x0403, 78 << 8, word, 2, 500), 2);
    uint8_t back[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 3, 0x0403, 78 << 8, back, 4, 500), 4);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 4), (std::vector<uint8_t>{0x34, 0x12, 0, 0}));
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 3, 0x0402, 78 << 8, back, 2, 500), 2);
    EXPECT_EQ(back[0], 0) << "another address";
    uint8_t direct[2] = {};
    ASSERT_EQ(devsim_read_memory(device, 3, 78, 0x0403, direct, 2), 0);
    EXPECT_EQ(direct[1], 0x12);
}

// Command requests of the four-channel model: address = field | element << 10 on entity 79.
TEST_F(AudioRequests, CommandEntityOfTheFourChannelModelIsAWordImageWithBitFields)
{
    Plug("sl4");
    auto write = [&](uint16_t field, uint16_t element, uint16_t v)
    {
        uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        return libusb_control_transfer(h, 0x21, 3, static_cast<uint16_t>(field | element << 10), 79 << 8, b,
                                       2, 500);
    };
    auto read = [&](uint16_t field, uint16_t element)
    {
        uint8_t b[2] = {};
        EXPECT_EQ(libusb_control_transfer(h, 0xA1, 3, static_cast<uint16_t>(field | element << 10), 79 << 8,
                                          b, 2, 500),
                  2);
        return b[0] | b[1] << 8;
    };
    // Bits are written one at a time at their own element and read together at element 0.
    ASSERT_EQ(write(80, 1, 1), 2);
    ASSERT_EQ(write(80, 2, 7), 2);
    EXPECT_EQ(read(80, 0), 0b110);
    ASSERT_EQ(write(80, 1, 0), 2);
    EXPECT_EQ(read(80, 0), 0b100);
    EXPECT_EQ(write(80, 16, 1), LIBUSB_ERROR_PIPE) << "a one-word bit field has 16 bits";
    // Word arrays: element k is word field + k.
    ASSERT_EQ(write(296, 3, 0x0600), 2);
    EXPECT_EQ(read(296, 3), 0x0600);
    EXPECT_EQ(read(297, 2), 0x0600);
    // Input kinds and the availability mask of inputs 5 to 8 start filled in.
    EXPECT_EQ(read(50, 0), 2);
    EXPECT_EQ(read(50, 2), 1);
    EXPECT_EQ(read(74, 0), 0x000F);
    // A block read returns the image from the addressed word on.
    std::vector<uint8_t> image(1024);
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 3, 0, 79 << 8, image.data(), 1024, 500), 1024);
    EXPECT_EQ(image[2 * 299] | image[2 * 299 + 1] << 8, 0x0600);
    EXPECT_EQ(libusb_control_transfer(h, 0xA1, 3, 0x3FF | 63 << 10, 79 << 8, image.data(), 2, 500),
              LIBUSB_ERROR_PIPE);
    uint16_t v = 0;
    ASSERT_EQ(devsim_set_parameter_word(device, 85, 0, 1), 0);
    EXPECT_EQ(read(85, 0), 1);
    ASSERT_EQ(devsim_get_parameter_word(device, 80, 2, &v), 0);
    EXPECT_EQ(v, 1) << "bit 2 of field 80";
}

TEST_F(AudioRequests, TwoChannelModelAddressesParameterAndChannelByByte)
{
    Plug("ra2");
    uint8_t v[2] = {0x21, 0x43};
    // Parameter 3, channel 1: address 0x0301, word 3 + 1.
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 3, 0x0301, 79 << 8, v, 2, 500), 2);
    uint16_t w = 0;
    ASSERT_EQ(devsim_get_parameter_word(device, 4, 0, &w), 0);
    EXPECT_EQ(w, 0x4321);
    EXPECT_EQ(devsim_get_parameter_word(device, 200, 0, &w), -1);
}

TEST_F(AudioRequests, SisterLineVendorMemoryPairIsItsOwnSpace)
{
    Plug("pb1");
    uint8_t v[2] = {7, 0};
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 34, 0x1200, 0, v, 2, 500), 2);
    uint8_t back[2] = {};
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 162, 0x1200, 0, back, 2, 500), 2);
    EXPECT_EQ(back[0], 7);
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 3, 0x1200, 0, back, 2, 500), 2);
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(libusb_control_transfer(h, 0x21, 162, 0x1200, 0, v, 2, 500), LIBUSB_ERROR_PIPE)
        << "162 only reads";
}

TEST_F(AudioRequests, RequestLogKeepsTheExactSetupDataAndResult)
{
    Plug("ra2");
    devsim_clear_requests();
    uint8_t word[2] = {0xCD, 0xAB};
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 3, 0x0301, 79 << 8, word, 2, 500), 2);
    uint8_t b[4];
    EXPECT_EQ(libusb_control_transfer(h, 0xA1, 1, 0x0100, 99 << 8, b, 4, 10), LIBUSB_ERROR_PIPE);
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 1, 0x0100, 41 << 8, b, 4, 0), 4);

    const auto log = Requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].device, device);
    EXPECT_EQ(log[0].request_type, 0x21);
    EXPECT_EQ(log[0].request, 3);
    EXPECT_EQ(log[0].value, 0x0301);
    EXPECT_EQ(log[0].index, 79 << 8);
    EXPECT_EQ(log[0].length, 2);
    EXPECT_EQ(log[0].timeout, 500u);
    EXPECT_EQ(log[0].result, 2);
    ASSERT_EQ(log[0].data_length, 2);
    EXPECT_EQ(log[0].data[1], 0xAB);
    EXPECT_EQ(log[1].result, LIBUSB_ERROR_PIPE);
    EXPECT_EQ(log[1].timeout, 10u);
    EXPECT_EQ(log[2].data_length, 4) << "IN data as replied";
    EXPECT_EQ(log[2].data[0] | (log[2].data[1] << 8), 48000 & 0xFFFF);
    EXPECT_LE(log[0].time_us, log[2].time_us);

    devsim_request tail[2];
    EXPECT_EQ(devsim_read_requests(2, tail, 2), 1u);
    devsim_clear_requests();
    EXPECT_EQ(devsim_request_count(), 0u);
}

TEST_F(AudioRequests, StandardInterfaceRequests)
{
    Plug("sl4");
    uint8_t alt = 0xFF;
    ASSERT_EQ(libusb_control_transfer(h, 0x81, 10, 0, 0, &alt, 1, 100), 1);
    EXPECT_EQ(alt, 0);
    ASSERT_EQ(libusb_control_transfer(h, 0x01, 11, 1, 1, nullptr, 0, 100), 0);
    ASSERT_EQ(libusb_control_transfer(h, 0x81, 10, 0, 1, &alt, 1, 100), 1);
    EXPECT_EQ(alt, 1);
    EXPECT_EQ(libusb_control_transfer(h, 0x81, 10, 0, 9, &alt, 1, 100), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(libusb_claim_interface(h, 3), 0);
    EXPECT_EQ(libusb_claim_interface(h, 4), LIBUSB_ERROR_NOT_FOUND);
    EXPECT_EQ(libusb_release_interface(h, 3), 0);
    EXPECT_EQ(libusb_release_interface(h, 3), LIBUSB_ERROR_NOT_FOUND);
}
} // namespace

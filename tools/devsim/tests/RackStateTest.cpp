#include "tools/devsim/tests/SimFixture.h"

#include <array>
#include <cstring>

namespace
{
struct Update
{
    uint8_t status = 0;
    uint8_t next = 0;
    std::vector<std::array<uint16_t, 3>> entries;
};

class RackState : public SimFixture
{
protected:
    void SetUp() override
    {
        SimFixture::SetUp();
        audio = devsim_plug("rack serial=RK-1 version=1.9.1 name=Desk");
        ASSERT_GT(audio, 0);
        comm = audio + 1;
        h = Open(comm);
        ASSERT_NE(h, nullptr);
    }
    int VendorIn(uint8_t request, uint16_t value, uint16_t index, uint8_t* data, uint16_t length)
    {
        return libusb_control_transfer(h, 0xC0, request, value, index, data, length, 1000);
    }
    int VendorOut(uint8_t request, uint16_t value, uint16_t index, const uint8_t* data, uint16_t length)
    {
        return libusb_control_transfer(h, 0x40, request, value, index, const_cast<uint8_t*>(data), length,
                                       1000);
    }
    Update GetUpdate(uint8_t block)
    {
        uint8_t reply[194] = {};
        const int n = VendorIn(0x88 + block, 0, 0, reply, sizeof reply);
        EXPECT_GE(n, 2);
        EXPECT_EQ((n - 2) % 6, 0);
        Update u;
        u.status = reply[0] >> 3;
        u.next = reply[0] & 7;
        EXPECT_EQ(reply[1], 0);
        for (int i = 2; i + 6 <= n; i += 6)
            u.entries.push_back({static_cast<uint16_t>(reply[i] | reply[i + 1] << 8),
                                 static_cast<uint16_t>(reply[i + 2] | reply[i + 3] << 8),
                                 static_cast<uint16_t>(reply[i + 4] | reply[i + 5] << 8)});
        return u;
    }
    std::vector<uint8_t> Block(uint8_t block)
    {
        std::vector<uint8_t> data(2048);
        const int n = VendorIn(0x80 + block, 0, 0, data.data(), static_cast<uint16_t>(data.size()));
        data.resize(n < 0 ? 0 : n);
        return data;
    }
    // Reads updates as the host does, following the header from block to block.
    void Drain()
    {
        uint8_t b = 0;
        for (int hops = 0; hops < 1000; ++hops)
        {
            const Update u = GetUpdate(b);
            if (u.status == 0)
                return;
            b = u.status == 1 ? u.next : 0;
        }
        FAIL() << "updates never end";
    }
    bool SetWord(uint8_t block, uint16_t index, uint16_t sub, uint16_t value)
    {
        const uint8_t data[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
        return VendorOut(0x10 + block, index, sub, data, 2) == 2;
    }
    int audio = 0;
    int comm = 0;
    libusb_device_handle* h = nullptr;
};

TEST_F(RackState, GetStateReturnsTheFourBlocksAtTheirSizes)
{
    const size_t sizes[] = {136, 1672, 912, 312};
    for (uint8_t b = 0; b < 4; ++b)
        EXPECT_EQ(Block(b).size(), sizes[b]) << int(b);
    uint8_t x[8];
    EXPECT_EQ(VendorIn(0x84, 0, 0, x, 8), LIBUSB_ERROR_PIPE);
    // Firmware version and serial number where the host looks for them.
    const auto volatiles = Block(0);
    EXPECT_EQ(volatiles[0] | volatiles[1] << 8, 1);
    EXPECT_EQ(volatiles[2] | volatiles[3] << 8, 9);
    EXPECT_EQ(volatiles[4] | volatiles[5] << 8, 1);
    const auto globals = Block(3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&globals[2 * 5]), 4), "RK-1");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&globals[2 * 17]), 4), "Desk");
    const auto names = Block(2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&names[2 * 6 * 59])), "ADAT Out 16");
}

TEST_F(RackState, SetWordIsEchoedInTheNextUpdate)
{
    Drain();
    ASSERT_TRUE(SetWord(1, 33, 2, 0xFF00)); // a word of an eight-word field
    auto u = GetUpdate(1);
    ASSERT_EQ(u.entries.size(), 1u);
    EXPECT_EQ(u.entries[0], (std::array<uint16_t, 3>{33, 2, 0xFF00}));
    EXPECT_EQ(u.status, 1);
    EXPECT_EQ(u.next, 3);
    u = GetUpdate(3);
    ASSERT_EQ(u.entries.size(), 1u) << "the state now differs from the loaded preset";
    EXPECT_EQ(u.entries[0], (std::array<uint16_t, 3>{9, 0, 1}));
    EXPECT_EQ(u.status, 0);

    const auto state = Block(1);
    EXPECT_EQ(state[2 * (50 + 2)] | state[2 * (50 + 2) + 1] << 8, 0xFF00);
    uint8_t word[2];
    ASSERT_EQ(VendorIn(0x91, 33, 2, word, 2), 2);
    EXPECT_EQ(word[1], 0xFF);
}

TEST_F(RackState, BitFieldsAreAddressedByBitNumber)
{
    Drain();
    // Main mix mute of channel 21: bit 5 of the second word of a four-word bit array.
    ASSERT_TRUE(SetWord(1, 38, 21, 7));
    ASSERT_TRUE(SetWord(1, 38, 20, 1));
    ASSERT_TRUE(SetWord(1, 38, 20, 0));
    const auto state = Block(1);
    EXPECT_EQ(state[2 * 193] | state[2 * 193 + 1] << 8, 1 << 5);
    const auto u = GetUpdate(1);
    ASSERT_EQ(u.entries.size(), 3u);
    EXPECT_EQ(u.entries[0], (std::array<uint16_t, 3>{38, 21, 1}));
    EXPECT_EQ(u.entries[2], (std::array<uint16_t, 3>{38, 20, 0}));
    // A word read answers with the whole word holding the bit.
    uint8_t word[2] = {};
    ASSERT_EQ(VendorIn(0x91, 38, 21, word, 2), 2);
    EXPECT_EQ(word[0], 1 << 5);
    ASSERT_EQ(VendorIn(0x91, 38, 0, word, 2), 2);
    EXPECT_EQ(word[0], 0);
    uint16_t bit = 0;
    ASSERT_EQ(devsim_get_state_word(comm, 1, 38, 21, &bit), 0);
    EXPECT_EQ(bit, 1);
    EXPECT_FALSE(SetWord(1, 38, 64, 1)) << "past the field";
    EXPECT_FALSE(SetWord(1, 36, 64, 1)) << "past a word field";
    EXPECT_FALSE(SetWord(1, 98, 0, 1)) << "no such index";
    EXPECT_FALSE(SetWord(4, 0, 0, 1)) << "no such block";
}

TEST_F(RackState, UpdatesComeInRepliesOfAtMost32EntriesAndPointOnToPendingBlocks)
{
    Drain();
    for (uint16_t ch = 0; ch < 40; ++ch)
        ASSERT_EQ(devsim_set_state_word(comm, 0, 13, ch, 1), 0);
    ASSERT_EQ(devsim_set_state_word(audio, 2, 0, 0, 0x4141), 0) << "the audio side reaches the same firmware";
    auto u = GetUpdate(0);
    EXPECT_EQ(u.entries.size(), 32u);
    EXPECT_EQ(u.status, 1);
    EXPECT_EQ(u.next, 0);
    u = GetUpdate(0);
    EXPECT_EQ(u.entries.size(), 8u);
    EXPECT_EQ(u.status, 1);
    EXPECT_EQ(u.next, 2);
    u = GetUpdate(2);
    EXPECT_EQ(u.entries.size(), 1u);
    EXPECT_EQ(u.status, 0);
    // A short buffer takes fewer entries.
    ASSERT_EQ(devsim_set_state_word(comm, 0, 7, 0, 1), 0);
    ASSERT_EQ(devsim_set_state_word(comm, 0, 8, 0, 1), 0);
    uint8_t small[8] = {};
    EXPECT_EQ(VendorIn(0x88, 0, 0, small, 8), 8);
    EXPECT_EQ(small[0] >> 3, 1);
}

TEST_F(RackState, UnknownBlockAndOverflowAreReportedInTheHeader)
{
    EXPECT_EQ(GetUpdate(5).status, 16);
    Drain();
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(devsim_set_state_word(comm, 0, 10, 0, static_cast<uint16_t>(i)), 0);
    const auto u = GetUpdate(0);
    EXPECT_EQ(u.status, 18);
    EXPECT_TRUE(u.entries.empty());
    EXPECT_EQ(GetUpdate(0).status, 0);
}

TEST_F(RackState, PresetLoadAsksForAFullReadAndSaveRefusesTheFactorySlot)
{
    Drain();
    const uint8_t zero[1] = {0};
    ASSERT_TRUE(SetWord(1, 36, 0, 1234));
    EXPECT_EQ(VendorOut(72, 1, 0, zero, 1), LIBUSB_ERROR_PIPE) << "slot 0 is the factory preset";
    EXPECT_EQ(VendorOut(72, 1, 9, zero, 1), LIBUSB_ERROR_PIPE);
    ASSERT_EQ(VendorOut(72, 1, 3, zero, 1), 1);
    Drain();
    ASSERT_TRUE(SetWord(1, 36, 0, 99));
    Drain();
    ASSERT_EQ(VendorOut(72, 0, 0, zero, 1), 1); // factory
    auto u = GetUpdate(0);
    EXPECT_EQ(u.status, 1);
    EXPECT_EQ(u.next, 1);
    EXPECT_EQ(GetUpdate(1).status, 17);
    EXPECT_EQ(Block(1)[2 * 64], 0);
    EXPECT_EQ(GetUpdate(3).status, 17);
    EXPECT_EQ(Block(3)[2 * 24], 0);

    ASSERT_EQ(VendorOut(72, 0, 3, zero, 1), 1);
    const auto state = Block(1);
    EXPECT_EQ(state[2 * 64] | state[2 * 64 + 1] << 8, 1234);
    const auto globals = Block(3);
    EXPECT_EQ(globals[2 * 24], 3) << "current preset";
    EXPECT_EQ(globals[2 * 25], 0) << "preset has changed";
    EXPECT_EQ(VendorOut(72, 0, 9, zero, 1), LIBUSB_ERROR_PIPE);
}

TEST_F(RackState, TextsAreClampedToTheirFieldAndReadBack)
{
    Drain();
    const std::string name = "A very long channel name";
    ASSERT_EQ(VendorOut(0x1A, 3, 0, reinterpret_cast<const uint8_t*>(name.c_str()),
                        static_cast<uint16_t>(name.size() + 1)),
              static_cast<int>(name.size() + 1));
    EXPECT_EQ(GetUpdate(2).status, 17);
    char text[32] = {};
    ASSERT_EQ(VendorIn(0x9A, 3, 0, reinterpret_cast<uint8_t*>(text), sizeof text), 12);
    EXPECT_EQ(std::string(text, 12), "A very long ");
    // Slot names 1 to 8 are the texts 10 to 17 of block 3.
    ASSERT_EQ(VendorIn(0x9B, 12, 0, reinterpret_cast<uint8_t*>(text), 12), 12);
    EXPECT_EQ(std::string(text), "Preset 3");
    const std::string shortName = "Mix";
    ASSERT_EQ(VendorOut(0x1B, 12, 0, reinterpret_cast<const uint8_t*>(shortName.c_str()), 4), 4);
    ASSERT_EQ(VendorIn(0x9B, 12, 0, reinterpret_cast<uint8_t*>(text), 12), 12);
    EXPECT_EQ(std::string(text), "Mix") << "the rest of the field is cleared";
}

TEST_F(RackState, LevelMetersAndScreenshot)
{
    ASSERT_EQ(devsim_set_level(comm, 117, 32767), 0);
    EXPECT_EQ(devsim_set_level(comm, 118, 1), -1);
    uint8_t meters[236] = {};
    ASSERT_EQ(VendorIn(192, 0, 0, meters, sizeof meters), 236);
    EXPECT_EQ(meters[234] | meters[235] << 8, 32767);

    uint8_t infos[5] = {};
    ASSERT_EQ(VendorIn(200, 1, 0, infos, 5), 5);
    const int width = infos[0] | infos[1] << 8;
    const int height = infos[2] | infos[3] << 8;
    EXPECT_EQ(infos[4], 0);
    const int size = width * height * 2;
    std::vector<uint8_t> image(size);
    int pages = 0;
    for (int offset = 0; offset < size; offset += 1024, ++pages)
    {
        const int want = std::min(1024, size - offset);
        ASSERT_EQ(VendorIn(200, 0, static_cast<uint16_t>(pages), image.data() + offset, want), want);
    }
    EXPECT_EQ(pages, size / 1024);
    uint8_t none[16];
    EXPECT_EQ(VendorIn(200, 0, static_cast<uint16_t>(pages), none, 16), 0);
    // The last pixel of the pattern: full red, full green.
    const uint16_t last = image[size - 2] | image[size - 1] << 8;
    EXPECT_EQ(last >> 11, 31);
    EXPECT_EQ((last >> 5) & 0x3F, 63);
}

TEST_F(RackState, VendorRequestsOfTheWrongDirectionOrDeviceAreStalled)
{
    uint8_t b[2] = {};
    EXPECT_EQ(libusb_control_transfer(h, 0x40, 0x80, 0, 0, b, 2, 100), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(libusb_control_transfer(h, 0xC0, 0x10, 0, 0, b, 2, 100), LIBUSB_ERROR_PIPE);
    libusb_device_handle* audioSide = Open(audio);
    EXPECT_EQ(libusb_control_transfer(audioSide, 0xC0, 0x80, 0, 0, b, 2, 100), LIBUSB_ERROR_PIPE);
}

TEST_F(RackState, SingleBlockModelAnswersWordRequests)
{
    const int q6 = devsim_plug("q6 version=2.1");
    libusb_device_handle* q = Open(q6);
    uint8_t v[2] = {5, 0};
    ASSERT_EQ(libusb_control_transfer(q, 0x40, 0x10, 28, 0, v, 2, 1000), 2);
    uint8_t back[2] = {};
    ASSERT_EQ(libusb_control_transfer(q, 0xC0, 0x90, 28, 0, back, 2, 1000), 2);
    EXPECT_EQ(back[0], 5);
    ASSERT_EQ(libusb_control_transfer(q, 0xC0, 0x90, 2, 0, back, 2, 1000), 2);
    EXPECT_EQ(back[1] << 8 | back[0], 0x0201);
    EXPECT_EQ(libusb_control_transfer(q, 0xC0, 0x90, 29, 0, back, 2, 1000), LIBUSB_ERROR_PIPE);
    EXPECT_EQ(libusb_control_transfer(q, 0xC0, 0x91, 0, 0, back, 2, 1000), LIBUSB_ERROR_PIPE);
}
} // namespace

#include "corvaneusblib/src/ConfigDescriptor.h"
#include "corvaneusblib/src/DescriptorCursor.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Corvane::USB;

TEST(ConfigDescriptor, CopiesEveryInterfaceAlternateSettingAndEndpoint)
{
    ConfigDescriptor copy;
    {
        // libusb's copy, released before the owned one is read.
        auto controlExtra = std::make_unique<unsigned char[]>(8);
        for (int i = 0; i < 8; ++i)
            controlExtra[i] = static_cast<unsigned char>(0x10 + i);
        auto endpoints = std::make_unique<libusb_endpoint_descriptor[]>(2);
        endpoints[0] = {7, 5, 0x81, 2, 512, 0, 0, 0, nullptr, 0};
        endpoints[1] = {7, 5, 0x02, 2, 512, 0, 0, 0, nullptr, 0};
        auto alts0 = std::make_unique<libusb_interface_descriptor[]>(1);
        alts0[0] = {9, 4, 0, 0, 0, 1, 1, 0, 0, nullptr, controlExtra.get(), 8};
        auto alts1 = std::make_unique<libusb_interface_descriptor[]>(2);
        alts1[0] = {9, 4, 1, 0, 0, 1, 2, 0, 0, nullptr, nullptr, 0};
        alts1[1] = {9, 4, 1, 1, 2, 1, 2, 0, 0, endpoints.get(), nullptr, 0};
        auto interfaces = std::make_unique<libusb_interface[]>(2);
        interfaces[0] = {alts0.get(), 1};
        interfaces[1] = {alts1.get(), 2};
        libusb_config_descriptor raw{9, 2, 100, 2, 1, 0, 0x80, 250, interfaces.get(), nullptr, 0};
        copy = ConfigDescriptor(raw);
    }
    EXPECT_EQ(copy.bNumInterfaces, 2);
    EXPECT_EQ(copy.wTotalLength, 100);
    EXPECT_EQ(copy.MaxPower, 250);
    ASSERT_EQ(copy.interfaces.size(), 2u);
    ASSERT_EQ(copy.interfaces[0].size(), 1u);
    ASSERT_EQ(copy.interfaces[1].size(), 2u);
    EXPECT_TRUE(copy.interfaces[0][0].endpoints.empty());
    EXPECT_EQ(copy.interfaces[0][0].extra,
              (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17}));
    EXPECT_EQ(copy.interfaces[1][1].bAlternateSetting, 1);
    ASSERT_EQ(copy.interfaces[1][1].endpoints.size(), 2u);
    EXPECT_EQ(copy.interfaces[1][1].endpoints[0].bEndpointAddress, 0x81);
    EXPECT_EQ(copy.interfaces[1][1].endpoints[1].wMaxPacketSize, 512);
}

TEST(DescriptorCursor, WalksWholeDescriptorsOnly)
{
    std::vector<uint8_t> block(16, 0);
    block[0] = 9;
    block[9] = 7;
    DescriptorCursor cursor(block.data(), block.size());
    cursor.Advance();
    EXPECT_EQ(cursor.Current(), block.data() + 9);
    cursor.Advance();
    EXPECT_TRUE(cursor.AtEnd());
    try
    {
        cursor.Advance();
        FAIL() << "advanced past the end";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "dereferenced past-the-end iterator");
    }

    const std::vector<uint8_t> overlong = {12, 0x24, 0, 0, 0, 0, 0, 0, 0, 0};
    DescriptorCursor bad(overlong.data(), overlong.size());
    try
    {
        bad.Advance();
        FAIL() << "accepted a length past the block";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "bad descriptor length");
    }

    const std::vector<uint8_t> zero = {0, 0x24, 0};
    DescriptorCursor stuck(zero.data(), zero.size());
    EXPECT_THROW(stuck.Advance(), std::out_of_range) << "a zero length would never move";
}

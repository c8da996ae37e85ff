#include "corvaneusblib/src/libusb_wrapper/LibusbTypes.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "corvaneusblib/src/libusb_wrapper/NullLibusb.h"

#include <gtest/gtest.h>
#include <libusb-1.0/libusb.h>

#include <cstddef>
#include <string>

namespace USB = Corvane::USB;

// Our own declarations must match the library's binary layout field by field.
#define SL_SAME_FIELD(type, field)                                                                           \
    EXPECT_EQ(offsetof(USB::type, field), offsetof(::type, field)) << #type "." #field

TEST(LibusbTypes, LayoutMatchesTheLibrary)
{
    EXPECT_EQ(sizeof(USB::libusb_device_descriptor), sizeof(::libusb_device_descriptor));
    SL_SAME_FIELD(libusb_device_descriptor, idVendor);
    SL_SAME_FIELD(libusb_device_descriptor, idProduct);
    SL_SAME_FIELD(libusb_device_descriptor, bcdDevice);
    SL_SAME_FIELD(libusb_device_descriptor, iSerialNumber);
    SL_SAME_FIELD(libusb_device_descriptor, bNumConfigurations);

    EXPECT_EQ(sizeof(USB::libusb_endpoint_descriptor), sizeof(::libusb_endpoint_descriptor));
    SL_SAME_FIELD(libusb_endpoint_descriptor, wMaxPacketSize);
    SL_SAME_FIELD(libusb_endpoint_descriptor, bSynchAddress);
    SL_SAME_FIELD(libusb_endpoint_descriptor, extra);
    SL_SAME_FIELD(libusb_endpoint_descriptor, extra_length);

    EXPECT_EQ(sizeof(USB::libusb_interface_descriptor), sizeof(::libusb_interface_descriptor));
    SL_SAME_FIELD(libusb_interface_descriptor, iInterface);
    SL_SAME_FIELD(libusb_interface_descriptor, endpoint);
    SL_SAME_FIELD(libusb_interface_descriptor, extra);
    SL_SAME_FIELD(libusb_interface_descriptor, extra_length);

    EXPECT_EQ(sizeof(USB::libusb_interface), sizeof(::libusb_interface));
    SL_SAME_FIELD(libusb_interface, num_altsetting);

    EXPECT_EQ(sizeof(USB::libusb_config_descriptor), sizeof(::libusb_config_descriptor));
    SL_SAME_FIELD(libusb_config_descriptor, wTotalLength);
    SL_SAME_FIELD(libusb_config_descriptor, MaxPower);
    SL_SAME_FIELD(libusb_config_descriptor, interface);
    SL_SAME_FIELD(libusb_config_descriptor, extra);
    SL_SAME_FIELD(libusb_config_descriptor, extra_length);

    EXPECT_EQ(USB::LibusbErrorNotFound, LIBUSB_ERROR_NOT_FOUND);
    EXPECT_EQ(USB::LibusbErrorNotSupported, LIBUSB_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(USB::HotplugDeviceLeft, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT);
}

TEST(NullLibusb, AnswersWithoutTouchingHardware)
{
    USB::NullLibusb null;
    EXPECT_EQ(null.GetType(), 1);

    USB::libusb_device** list = nullptr;
    EXPECT_EQ(null.libusb_get_device_list(nullptr, &list), 0);
    EXPECT_EQ(list, nullptr);

    uint8_t bulk[9] = {};
    int transferred = -1;
    EXPECT_EQ(null.libusb_bulk_transfer(nullptr, 0x81, bulk, 8, &transferred, 0), 0);
    EXPECT_EQ(transferred, 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bulk)), "########");

    uint8_t out[4] = {1, 2, 3, 4};
    EXPECT_EQ(null.libusb_bulk_transfer(nullptr, 0x01, out, 4, &transferred, 0), 0);
    EXPECT_EQ(transferred, 4);
    EXPECT_EQ(out[0], 1) << "an OUT transfer leaves the data alone";

    uint8_t control[5] = {};
    EXPECT_EQ(null.libusb_control_transfer(nullptr, 0xA1, 1, 0, 0, control, 4, 0), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(control)), "####");

    uint8_t ascii[4] = {};
    null.libusb_get_string_descriptor_ascii(nullptr, 2, ascii, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(ascii)), "222");

    EXPECT_EQ(null.libusb_get_device_speed(nullptr), 3);
}

TEST(LibusbWrapper, InstallsTheDoNothingBindingAndReplacesIt)
{
    USB::LibusbWrapper::CreateLibusb(1);
    auto first = USB::LibusbWrapper::GetLibusb();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetType(), 1);

    USB::LibusbWrapper::CreateLibusb(1);
    auto second = USB::LibusbWrapper::GetLibusb();
    EXPECT_NE(first.get(), second.get());
    // A user that still holds the old binding keeps a working object.
    EXPECT_EQ(first->libusb_get_device_speed(nullptr), 3);
}

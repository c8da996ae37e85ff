#include "tools/devsim/tests/SimFixture.h"

#include <sys/time.h>

namespace
{
int LIBUSB_CALL Record(libusb_context*, libusb_device* dev, libusb_hotplug_event event, void* user)
{
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(dev, &d);
    static_cast<std::vector<std::pair<uint16_t, int>>*>(user)->emplace_back(d.idProduct, event);
    return 0;
}

class Dfu : public SimFixture
{
protected:
    void Plug(const char* text)
    {
        device = devsim_plug(text);
        ASSERT_GT(device, 0);
        h = Open(device);
        ASSERT_NE(h, nullptr);
    }
    // bStatus and bState of DFU_GETSTATUS.
    std::pair<int, int> Status(libusb_device_handle* on)
    {
        uint8_t reply[6] = {};
        EXPECT_EQ(libusb_control_transfer(on, 0xA1, 3, 0, 0, reply, 6, 0), 6);
        return {reply[0], reply[4]};
    }
    int Download(libusb_device_handle* on, uint16_t block, std::vector<uint8_t> data)
    {
        return libusb_control_transfer(on, 0x21, 1, block, 0, data.data(), static_cast<uint16_t>(data.size()),
                                       0);
    }
    std::string Serial(libusb_device_handle* on) { return StringOf(on, 3); }
    void Pump()
    {
        timeval tv{0, 1000};
        for (int i = 0; i < 3; ++i)
            libusb_handle_events_timeout(ctx, &tv);
    }
    int device = 0;
    libusb_device_handle* h = nullptr;
};

TEST_F(Dfu, TwoBlockDownloadIsStoredAndTheDeviceReturnsWithItsSerial)
{
    std::vector<std::pair<uint16_t, int>> events;
    ASSERT_EQ(libusb_hotplug_register_callback(ctx, 3, 0, -1, -1, -1, Record, &events, nullptr), 0);
    Plug("sl4 serial=SN9 detach_ms=0 block=64 busy_polls=2");
    Pump();
    events.clear();

    // The maker's switch request to the DFU interface (number 3) makes it re-enumerate.
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 0xF2, 0, 3, nullptr, 0, 0), 0);
    EXPECT_EQ(devsim_in_dfu_mode(device), 1);
    Pump();
    const std::vector<std::pair<uint16_t, int>> away = {{44804, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT},
                                                        {44804, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED}};
    EXPECT_EQ(events, away);
    uint8_t b[6];
    EXPECT_EQ(libusb_control_transfer(h, 0xA1, 3, 0, 0, b, 6, 0), LIBUSB_ERROR_NO_DEVICE);

    libusb_device_handle* dfu = Open(device);
    ASSERT_NE(dfu, nullptr);
    EXPECT_EQ(Serial(dfu), "SN9");
    libusb_config_descriptor* c = nullptr;
    ASSERT_EQ(libusb_get_active_config_descriptor(Node(device), &c), 0);
    ASSERT_EQ(c->bNumInterfaces, 1);
    EXPECT_EQ(c->interface[0].altsetting[0].bInterfaceClass, 0xFE);
    EXPECT_EQ(c->interface[0].altsetting[0].bInterfaceProtocol, 2);
    libusb_free_config_descriptor(c);
    EXPECT_EQ(Status(dfu), std::make_pair(0, 2));

    std::vector<uint8_t> image(128);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7);
    ASSERT_EQ(libusb_control_transfer(dfu, 0x21, 0xF4, 0, 0, nullptr, 0, 0), 0);
    for (uint16_t block = 0; block < 2; ++block)
    {
        ASSERT_EQ(Download(dfu, block, {image.begin() + block * 64, image.begin() + block * 64 + 64}), 64);
        EXPECT_EQ(Status(dfu).second, 4) << "busy";
        EXPECT_EQ(Status(dfu).second, 4) << "busy";
        EXPECT_EQ(Status(dfu).second, 5) << "download idle";
    }
    ASSERT_EQ(Download(dfu, 2, {}), 0);
    EXPECT_EQ(Status(dfu), std::make_pair(0, 7)) << "manifest";
    std::vector<uint8_t> stored(256);
    ASSERT_EQ(devsim_dfu_image(device, stored.data(), stored.size()), 128u);
    stored.resize(128);
    EXPECT_EQ(stored, image);

    // Manifestation tolerant: idle again, and the image can be read back before leaving.
    EXPECT_EQ(Status(dfu).second, 2);
    uint8_t up[64];
    ASSERT_EQ(libusb_control_transfer(dfu, 0xA1, 2, 1, 0, up, 64, 0), 64);
    EXPECT_EQ(up[0], image[64]);
    EXPECT_EQ(libusb_control_transfer(dfu, 0xA1, 2, 2, 0, up, 64, 0), 0);

    events.clear();
    ASSERT_EQ(libusb_control_transfer(dfu, 0x21, 0xF3, 0, 0, nullptr, 0, 0), 0);
    EXPECT_EQ(devsim_in_dfu_mode(device), 0);
    Pump();
    EXPECT_EQ(events, away);
    libusb_device_handle* back = Open(device);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Serial(back), "SN9");
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(Node(device), &d);
    EXPECT_EQ(d.idProduct, 44804);
    EXPECT_EQ(devsim_find(44804, "SN9"), device);
}

TEST_F(Dfu, RequestsOutOfSequenceStallAndLeaveTheErrorState)
{
    Plug("ra2 dfu=1");
    EXPECT_EQ(devsim_in_dfu_mode(device), 1);
    EXPECT_EQ(Status(h), std::make_pair(0, 2));
    EXPECT_EQ(Download(h, 0, {}), LIBUSB_ERROR_PIPE) << "nothing to end";
    EXPECT_EQ(Status(h), std::make_pair(9, 10));
    EXPECT_EQ(Download(h, 0, {1, 2}), LIBUSB_ERROR_PIPE) << "error state";
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 4, 0, 0, nullptr, 0, 0), 0);
    EXPECT_EQ(Status(h), std::make_pair(0, 2));
    EXPECT_EQ(Download(h, 0, std::vector<uint8_t>(1025)), LIBUSB_ERROR_PIPE) << "larger than a block";
    uint8_t state = 0;
    ASSERT_EQ(libusb_control_transfer(h, 0xA1, 5, 0, 0, &state, 1, 0), 1);
    EXPECT_EQ(state, 10);
    // Entity requests reach nothing in DFU mode.
    uint8_t rate[4];
    EXPECT_EQ(libusb_control_transfer(h, 0xA1, 1, 0x0100, 41 << 8, rate, 4, 0), LIBUSB_ERROR_PIPE);
}

TEST_F(Dfu, StuckBusyDeviceNeverLeavesBusy)
{
    Plug("ra2 dfu=1");
    const devsim_fault stuck{DEVSIM_FAULT_DFU_STUCK_BUSY, -1, -1, 0};
    ASSERT_EQ(devsim_inject_fault(device, &stuck), 0);
    ASSERT_EQ(Download(h, 0, {1, 2, 3}), 3);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Status(h).second, 4);
    devsim_clear_faults(device);
    EXPECT_EQ(Status(h).second, 5);
}

TEST_F(Dfu, UnpluggedWhileSwitchingComesBackInTheModeItLeftIn)
{
    Plug("ra2 detach_ms=50");
    ASSERT_EQ(libusb_control_transfer(h, 0x21, 0xF2, 0, 3, nullptr, 0, 0), 0);
    EXPECT_EQ(devsim_in_dfu_mode(device), 0) << "still detaching";
    ASSERT_EQ(devsim_unplug(device), 0);
    ASSERT_EQ(devsim_replug(device), 0);
    EXPECT_EQ(devsim_in_dfu_mode(device), 0);
}
} // namespace

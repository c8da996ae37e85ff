#include "tools/devsim/tests/SimFixture.h"

#include <dlfcn.h>

#include <climits>
#include <cstring>
#include <map>
#include <unistd.h>

namespace
{
using Enumeration = SimFixture;

const libusb_interface_descriptor* FindInterface(const libusb_config_descriptor* c, uint8_t cls, uint8_t sub)
{
    for (int i = 0; i < c->bNumInterfaces; ++i)
        for (int a = 0; a < c->interface[i].num_altsetting; ++a)
            if (c->interface[i].altsetting[a].bInterfaceClass == cls &&
                c->interface[i].altsetting[a].bInterfaceSubClass == sub)
                return &c->interface[i].altsetting[a];
    return nullptr;
}

// Class-specific descriptor of one audio entity in the audio-control interface's extra bytes.
std::vector<uint8_t> Entity(const libusb_interface_descriptor* ac, uint8_t id)
{
    for (int p = 0; p + 4 <= ac->extra_length && ac->extra[p] >= 2; p += ac->extra[p])
        if (ac->extra[p + 2] != 0x01 && ac->extra[p + 3] == id)
            return std::vector<uint8_t>(ac->extra + p, ac->extra + p + ac->extra[p]);
    return {};
}

TEST_F(Enumeration, ListsEveryModelWithItsIdsSerialsAndVersion)
{
    const std::string config =
        "ra2 serial=R1 version=2.3.4; sl4 version=3.0 release=0x112; slex; rack serial=RK; q6\n"
        "pb1 # a comment\npb2;pb2otg;pb4, pid=44914";
    const int first = devsim_plug(config.c_str());
    ASSERT_GT(first, 0);
    EXPECT_EQ(devsim_device_count(), 10);
    const std::map<int, std::pair<uint16_t, std::string>> expected = {
        {1, {44802, "R1"}},       {2, {44804, "SL4-0002"}}, {3, {44814, "SLEX-0003"}},
        {4, {44832, "RK"}},       {5, {44833, "RK"}},       {6, {45024, "Q6-0005"}},
        {7, {44928, "PB1-0006"}}, {8, {44944, "PB2-0007"}}, {9, {44947, "PB2OTG-0008"}},
        {10, {44914, "PB4-0009"}}};
    for (const auto& [k, ids] : expected)
    {
        const int number = first + k - 1;
        SCOPED_TRACE(number);
        libusb_device* node = Node(number);
        ASSERT_NE(node, nullptr);
        libusb_device_descriptor d{};
        ASSERT_EQ(libusb_get_device_descriptor(node, &d), 0);
        EXPECT_EQ(d.idVendor, 0x2F1C);
        EXPECT_EQ(d.idProduct, ids.first);
        libusb_device_handle* h = Open(number);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(StringOf(h, d.iSerialNumber), ids.second);
        EXPECT_EQ(StringOf(h, d.iManufacturer), "Corvane");
    }
    libusb_device_descriptor d{};
    libusb_get_device_descriptor(Node(first), &d);
    EXPECT_EQ(d.bcdDevice, 0x0203);
    libusb_get_device_descriptor(Node(first + 1), &d);
    EXPECT_EQ(d.bcdDevice, 0x0112) << "the release number wins over the version";
    EXPECT_EQ(devsim_partner(first + 3), first + 4);
    EXPECT_EQ(devsim_partner(first), -1);
}

TEST_F(Enumeration, AudioControlInterfaceDescribesTheClockEntitiesWithNames)
{
    const int first = devsim_plug("sl4; slex; rack");
    for (const auto& [k, rateEntity] : std::map<int, uint8_t>{{0, 79}, {1, 10}, {2, 79}})
    {
        const int number = first + k;
        SCOPED_TRACE(number);
        libusb_config_descriptor* c = nullptr;
        ASSERT_EQ(libusb_get_active_config_descriptor(Node(number), &c), 0);
        const auto* ac = FindInterface(c, LIBUSB_CLASS_AUDIO, 1);
        ASSERT_NE(ac, nullptr);
        EXPECT_EQ(ac->bInterfaceNumber, 0);
        EXPECT_NE(FindInterface(c, LIBUSB_CLASS_AUDIO, 2), nullptr);
        // Header wTotalLength covers exactly the class-specific block.
        ASSERT_GE(ac->extra_length, 9);
        EXPECT_EQ(ac->extra[6] | (ac->extra[7] << 8), ac->extra_length);

        const auto selector = Entity(ac, 40);
        ASSERT_EQ(selector.size(), 10u);
        EXPECT_EQ(selector[2], 0x0B);
        EXPECT_EQ(selector[4], 3);
        EXPECT_EQ(std::vector<uint8_t>(selector.begin() + 5, selector.begin() + 8),
                  (std::vector<uint8_t>{41, 42, 43}));
        EXPECT_EQ(Entity(ac, 44)[2], 0x0C);
        EXPECT_EQ(Entity(ac, rateEntity)[2], 0x0A);

        libusb_device_handle* h = Open(number);
        const auto source = Entity(ac, 41);
        ASSERT_EQ(source.size(), 8u);
        EXPECT_EQ(StringOf(h, source[7]), "CORVANE Internal");
        EXPECT_EQ(StringOf(h, Entity(ac, 43)[7]), "CORVANE Word Clock");

        const auto* dfu = FindInterface(c, LIBUSB_CLASS_APPLICATION, 1);
        ASSERT_NE(dfu, nullptr);
        ASSERT_GE(dfu->extra_length, 9);
        EXPECT_EQ(dfu->extra[1], 0x21);
        EXPECT_EQ(dfu->extra[5] | (dfu->extra[6] << 8), 1024);
        libusb_free_config_descriptor(c);
    }
}

TEST_F(Enumeration, RackCommunicationDeviceIsABareAudioControlFunction)
{
    const int first = devsim_plug("rack");
    libusb_config_descriptor* c = nullptr;
    ASSERT_EQ(libusb_get_config_descriptor(Node(first + 1), 0, &c), 0);
    ASSERT_EQ(c->bNumInterfaces, 1);
    EXPECT_EQ(c->interface[0].altsetting[0].bInterfaceClass, LIBUSB_CLASS_AUDIO);
    EXPECT_EQ(c->interface[0].altsetting[0].extra_length, 9);
    libusb_free_config_descriptor(c);
}

TEST_F(Enumeration, StringDescriptorRequestIsAnsweredInWireForm)
{
    libusb_device_handle* h = Open(devsim_plug("ra2 serial=AB"));
    uint8_t buffer[255] = {};
    const int n = libusb_control_transfer(h, 0x80, 6, 0x0303, 0x0409, buffer, sizeof buffer, 1000);
    ASSERT_EQ(n, 6);
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 6), (std::vector<uint8_t>{6, 3, 'A', 0, 'B', 0}));
    // A string index the device does not have is stalled.
    EXPECT_EQ(libusb_control_transfer(h, 0x80, 6, 0x0363, 0x0409, buffer, sizeof buffer, 1000),
              LIBUSB_ERROR_PIPE);
}

TEST_F(Enumeration, LocationComesFromBusAndPortOptions)
{
    ASSERT_GT(devsim_plug("ra2 bus=20 port=1.2"), 0);
    libusb_device** list = nullptr;
    ASSERT_EQ(libusb_get_device_list(ctx, &list), 1);
    uint8_t ports[6] = {};
    EXPECT_EQ(libusb_get_bus_number(list[0]), 20);
    ASSERT_EQ(libusb_get_port_numbers(list[0], ports, 6), 2);
    EXPECT_EQ(ports[0], 1);
    EXPECT_EQ(ports[1], 2);
    EXPECT_EQ(libusb_get_port_numbers(list[0], ports, 1), LIBUSB_ERROR_OVERFLOW);
    libusb_free_device_list(list, 1);
}

TEST_F(Enumeration, BadConfigurationIsRefusedWhole)
{
    const char* bad[] = {"sl5",
                         "sl4 serial",
                         "sl4 pid=70000",
                         "sl4 colour=red",
                         "ra2; sl4 port=0",
                         "rack rates=abc",
                         "sl4 dfu=2",
                         "sl4 block=0",
                         "sl4 release=0x10000"};
    for (const char* text : bad)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(devsim_plug(text), -1);
        EXPECT_NE(std::string(devsim_last_error()), "");
        EXPECT_EQ(devsim_device_count(), 0);
    }
}

TEST_F(Enumeration, EveryEntryPointTheBindingLooksUpIsExported)
{
    char self[PATH_MAX] = {};
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    std::string path(self);
    path = path.substr(0, path.rfind('/')) + "/liblibusb.so";
    void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    const char* names[] = {"libusb_init",
                           "libusb_init_context",
                           "libusb_exit",
                           "libusb_set_debug",
                           "libusb_get_device_speed",
                           "libusb_get_device_list",
                           "libusb_get_device_descriptor",
                           "libusb_free_device_list",
                           "libusb_open",
                           "libusb_close",
                           "libusb_unref_device",
                           "libusb_claim_interface",
                           "libusb_release_interface",
                           "libusb_get_port_number",
                           "libusb_get_device_address",
                           "libusb_get_bus_number",
                           "libusb_get_port_numbers",
                           "libusb_get_port_path",
                           "libusb_get_parent",
                           "libusb_set_configuration",
                           "libusb_get_configuration",
                           "libusb_detach_kernel_driver",
                           "libusb_get_string_descriptor_ascii",
                           "libusb_get_config_descriptor",
                           "libusb_get_active_config_descriptor",
                           "libusb_free_config_descriptor",
                           "libusb_bulk_transfer",
                           "libusb_control_transfer",
                           "libusb_hotplug_register_callback",
                           "libusb_handle_events_timeout",
                           "parse_configuration",
                           "devsim_configure",
                           "devsim_read_requests",
                           "devsim_inject_fault",
                           "devsim_dfu_image"};
    for (const char* name : names)
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // Nothing of the simulator's own C++ leaks into the product's symbol space.
    EXPECT_EQ(dlsym(lib, "_ZN7Corvane6DevSim3Bus8InstanceEv"), nullptr);
    dlclose(lib);
}

TEST_F(Enumeration, ParseConfigurationFillsTheCallersStructure)
{
    libusb_device_handle* h = Open(devsim_plug("ra2"));
    uint8_t raw[1024] = {};
    const int n = libusb_control_transfer(h, 0x80, 6, 0x0200, 0, raw, sizeof raw, 1000);
    ASSERT_GT(n, 9);
    using Parse = int (*)(libusb_context*, libusb_config_descriptor*, uint8_t*, int, int);
    const auto parse = reinterpret_cast<Parse>(dlsym(RTLD_DEFAULT, "parse_configuration"));
    ASSERT_NE(parse, nullptr);
    libusb_config_descriptor c{};
    EXPECT_EQ(parse(nullptr, &c, raw, n, 1), n);
    EXPECT_EQ(c.bNumInterfaces, 4);
    // A descriptor whose length runs past the end is refused.
    raw[9] = 200;
    EXPECT_LT(parse(nullptr, &c, raw, n, 1), 0);
}
} // namespace

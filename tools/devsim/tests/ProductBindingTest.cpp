// The simulator as the product sees it: loaded by the product's own libusb binding from
// beside the test program, and reached through the product's USB interface objects.

#include "corvaneusblib/src/ConfigDescriptor.h"
#include "corvaneusblib/src/DeviceIdentifier.h"
#include "corvaneusblib/src/DeviceRecord.h"
#include "corvaneusblib/src/LibusbAudioInterface.h"
#include "corvaneusblib/src/LibusbInterface.h"
#include "corvaneusblib/src/NativeDeviceRef.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "tools/devsim/devsim_control.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <unistd.h>

using namespace Corvane::USB;

namespace
{
// The control functions of the library the binding loaded (the test does not link it).
struct Control
{
    decltype(&devsim_configure) configure = nullptr;
    decltype(&devsim_plug) plug = nullptr;
    decltype(&devsim_unplug) unplug = nullptr;
    decltype(&devsim_set_clock_valid) setClockValid = nullptr;
    decltype(&devsim_get_sample_rate) sampleRate = nullptr;
    decltype(&devsim_request_count) requestCount = nullptr;
    decltype(&devsim_read_requests) readRequests = nullptr;
    decltype(&devsim_clear_requests) clearRequests = nullptr;
    decltype(&devsim_in_dfu_mode) inDfuMode = nullptr;
};

class ProductBinding : public testing::Test
{
protected:
    void SetUp() override
    {
        LibusbWrapper::CreateLibusb(0);
        binding = LibusbWrapper::GetLibusb();
        char self[PATH_MAX] = {};
        ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
        std::string path(self);
        path = path.substr(0, path.rfind('/')) + "/liblibusb.so";
        library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr) << "the binding did not load the simulator beside the program";
        Resolve(control.configure, "devsim_configure");
        Resolve(control.plug, "devsim_plug");
        Resolve(control.unplug, "devsim_unplug");
        Resolve(control.setClockValid, "devsim_set_clock_valid");
        Resolve(control.sampleRate, "devsim_get_sample_rate");
        Resolve(control.requestCount, "devsim_request_count");
        Resolve(control.readRequests, "devsim_read_requests");
        Resolve(control.clearRequests, "devsim_clear_requests");
        Resolve(control.inDfuMode, "devsim_in_dfu_mode");
        ASSERT_EQ(control.configure(""), 0);
        binding->libusb_init(nullptr);
    }
    void TearDown() override
    {
        if (binding)
            binding->libusb_exit(nullptr);
        if (control.configure)
            control.configure("");
        if (library)
            dlclose(library);
        LibusbWrapper::InstallLibusb(nullptr);
    }
    template <class F> void Resolve(F& f, const char* name)
    {
        f = reinterpret_cast<F>(dlsym(library, name));
        ASSERT_NE(f, nullptr) << name;
    }
    std::vector<libusb_device*> Devices()
    {
        libusb_device** list = nullptr;
        const long n = binding->libusb_get_device_list(nullptr, &list);
        std::vector<libusb_device*> out(list, list + std::max(n, 0L));
        binding->libusb_free_device_list(list, 1);
        return out;
    }

    std::shared_ptr<ILibusb> binding;
    void* library = nullptr;
    Control control;
};

TEST_F(ProductBinding, ListsTheConfiguredDevicesWithDescriptorsAndSerials)
{
    ASSERT_GT(control.plug("sl4 serial=A1; rack serial=RK bus=20 port=1.2"), 0);
    std::map<int, std::string> serials;
    for (libusb_device* dev : Devices())
    {
        libusb_device_descriptor d{};
        ASSERT_EQ(binding->libusb_get_device_descriptor(dev, &d), 0);
        const UniqueDeviceIdentifier id(dev, d);
        EXPECT_EQ(id.vid, CorvaneVendorId);
        DeviceRecord record(id);
        LibusbInterface generic(&record, dev);
        ASSERT_EQ(generic.Open(), Success);
        serials[id.pid] = record.GetIdentifier().serial;
        EXPECT_EQ(record.GetManufacturer(), "Corvane");
        ConfigDescriptor config;
        ASSERT_EQ(generic.GetConfigDescriptor(config), Success);
        EXPECT_EQ(config.interfaces.size(), config.bNumInterfaces);
        if (id.pid == 44832)
        {
            EXPECT_EQ(id.locationId, "14120000");
        }
    }
    EXPECT_EQ(serials, (std::map<int, std::string>{{44804, "A1"}, {44832, "RK"}, {44833, "RK"}}));
}

TEST_F(ProductBinding, ClockSourcesAndSampleRatesThroughTheAudioInterface)
{
    ASSERT_GT(control.plug("ra2 rates=44100-48000:3900 rate=48000"), 0);
    const auto devices = Devices();
    ASSERT_EQ(devices.size(), 1u);
    DeviceRecord record{UniqueDeviceIdentifier(devices[0])};
    LibusbAudioInterface audio(InterfaceDescriptor(), &record);
    ASSERT_EQ(audio.Open(NativeDeviceRef{devices[0]}), Success);

    std::vector<uint32_t> rates;
    ASSERT_EQ(audio.GetSupportedSampleRates(0, 40, rates), Success);
    EXPECT_EQ(rates, (std::vector<uint32_t>{44100, 48000}));

    std::vector<std::string> names;
    ASSERT_EQ(audio.GetSupportedClockSources(0, 40, names), Success);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Internal (48000)", "ADAT (Invalid)", "Word Clock (Invalid)"}));

    control.clearRequests();
    ASSERT_EQ(audio.SetStreamFormat(0, 40, 44100, 1000), Success);
    uint32_t rate = 0;
    ASSERT_EQ(audio.GetSampleRate(0, 79, rate, 1000), Success);
    EXPECT_EQ(rate, 44100u);
    std::vector<devsim_request> log(control.requestCount());
    log.resize(control.readRequests(0, log.data(), log.size()));
    const auto set =
        std::find_if(log.begin(), log.end(), [](const devsim_request& r) { return r.request_type == 0x21; });
    ASSERT_NE(set, log.end());
    EXPECT_EQ(set->request, 1);
    EXPECT_EQ(set->value, 0x0100);
    EXPECT_EQ(set->index, 41 << 8) << "the selector's current input";
    EXPECT_EQ(set->length, 4);
}

TEST_F(ProductBinding, DfuInterfaceIsFoundAndTheSwitchReenumeratesInDfuMode)
{
    const int number = control.plug("slex serial=X7 detach_ms=0");
    ASSERT_GT(number, 0);
    auto devices = Devices();
    ASSERT_EQ(devices.size(), 1u);
    uint16_t dfuInterface = 0;
    bool inDfu = true;
    {
        DeviceRecord record{UniqueDeviceIdentifier(devices[0])};
        LibusbInterface generic(&record, devices[0]);
        ASSERT_EQ(generic.Open(), Success);
        ASSERT_EQ(generic.FindDfuInterface(dfuInterface, inDfu), Success);
        EXPECT_EQ(dfuInterface, 3);
        EXPECT_FALSE(inDfu);
        ASSERT_EQ(generic.RequestDfuMode(dfuInterface), Success);
    }
    EXPECT_EQ(control.inDfuMode(number), 1);
    devices = Devices();
    ASSERT_EQ(devices.size(), 1u);
    DeviceRecord record{UniqueDeviceIdentifier(devices[0])};
    LibusbInterface generic(&record, devices[0]);
    ASSERT_EQ(generic.Open(), Success);
    EXPECT_EQ(record.GetIdentifier().serial, "X7");
    EXPECT_EQ(record.GetIdentifier().pid, 44814);
    ASSERT_EQ(generic.FindDfuInterface(dfuInterface, inDfu), Success);
    EXPECT_EQ(dfuInterface, 0);
    EXPECT_TRUE(inDfu);
}

struct Seen
{
    ILibusb* binding;
    std::vector<std::pair<int, int>> events;
};

int Record(libusb_context*, libusb_device* dev, libusb_hotplug_event event, void* user)
{
    auto* seen = static_cast<Seen*>(user);
    libusb_device_descriptor d{};
    seen->binding->libusb_get_device_descriptor(dev, &d);
    seen->events.emplace_back(d.idProduct, event);
    return 0;
}

TEST_F(ProductBinding, PlugAndUnplugReachTheHotplugCallback)
{
    Seen seen{binding.get(), {}};
    ASSERT_EQ(binding->libusb_hotplug_register_callback(nullptr, static_cast<libusb_hotplug_event>(3), 0, -1,
                                                        -1, -1, Record, &seen, nullptr),
              0);
    const int first = control.plug("rack");
    ASSERT_GT(first, 0);
    ASSERT_EQ(control.unplug(first + 1), 0);
    timeval tv{0, 100};
    for (int i = 0; i < 5; ++i)
        binding->libusb_handle_events_timeout(nullptr, &tv);
    EXPECT_EQ(seen.events, (std::vector<std::pair<int, int>>{{44832, 1}, {44833, 1}, {44833, 2}}));
}
} // namespace

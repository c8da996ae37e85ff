#include "slcc/src/devices/Sonicloom2StateController.h"
#include "slcc/src/devices/Sonicloom4StateController.h"
#include "slcc/src/devices/SonicloomExStateController.h"

#include "ShellFixture.h"
#include "devicelib/tests/DeviceModelFixture.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "tools/devsim/devsim_control.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Corvane::SonicLoom::Testing::Shell;

namespace
{

using Factory = std::function<std::unique_ptr<IDeviceStateController>(
    SonicloomController&, const std::shared_ptr<SonicLoomLib::SLDevice>&, USBParameterDescriptors&)>;

template <class Controller> Factory Make()
{
    return [](SonicloomController& shell, const std::shared_ptr<SonicLoomLib::SLDevice>& device,
              USBParameterDescriptors& set)
    { return std::make_unique<Controller>(shell, device, set, std::chrono::milliseconds(5)); };
}

// A word of the simulated state image, set or expected.
struct Word
{
    int field;
    int element;
    std::uint16_t value;
};

struct ModelCase
{
    const char* model;
    const char* folder;
    Factory make;
    // Read by the full read before any change.
    const char* initialName;
    float initialValue;
    // A front-panel change and the parameter that must follow it.
    Word panel;
    const char* followingName;
    float followingValue;
    // A change made in the application and where it lands on the device.
    const char* setName;
    float setValue;
    Word landed;
};

class OtherModels : public SonicLoomLib::Testing::DeviceModel
{
protected:
    static float Scaled(USBParameterDescriptors& set, const std::string& name)
    {
        const auto& info = set.GetParamByName(name);
        return std::round(GetScaledParamValue(info, info.value.GetFloat()));
    }
    static std::string Text(USBParameterDescriptors& set, const std::string& name)
    {
        const ParamValue& value = set.GetParamByName(name).value;
        if (value.GetBytes() == nullptr)
            return {};
        const std::string bytes(reinterpret_cast<const char*>(value.GetBytes()), value.GetByteSize());
        return bytes.substr(0, bytes.find('\0'));
    }
};

TEST_F(OtherModels, EachModelReadsPollsAndWritesItsStateAndForwardsTheAudioSettings)
{
    const ModelCase cases[] = {
        // The packed two-channel state: byte 57 (the mode) is the high byte of simulated word 28.
        {"ra2",
         "SonicLoom2",
         Make<RA2::Sonicloom2StateController>(),
         "Input Trim 1",
         0,
         {28, 0, 0x0500},
         "Output Mode",
         5,
         "Input Trim 2",
         -3,
         {5, 0, 0xFFFD}},
        {"sl4",
         "SonicLoom4",
         Make<SL4::Sonicloom4StateController>(),
         "Input Kind 1",
         2,
         {50, 2, 7},
         "Input Kind 3",
         7,
         "Input Present 6",
         0,
         {74, 1, 0}},
        {"slex",
         "SonicLoomEx",
         Make<SLEX::SonicloomExStateController>(),
         "Channel Level 1",
         0,
         {21, 0, 2},
         "Channel Type 1",
         2,
         "Channel Switch 1",
         1,
         {12, 0, 1}},
    };
    Start();
    std::size_t announced = 0;
    for (const ModelCase& c : cases)
    {
        SCOPED_TRACE(c.model);
        const std::string serial = std::string("OM-") + c.model;
        const int number = devsim_plug((std::string(c.model) + " serial=" + serial).c_str());
        ASSERT_GT(number, 0);
        const auto device = Announced(serial, ++announced);
        ASSERT_NE(device, nullptr);

        Shell fixture(c.folder);
        auto& set = fixture.shell.GetParameterDescriptors();
        auto owned = c.make(fixture.shell, device, set);
        IDeviceStateController& controller = *owned;
        fixture.shell.SetStateController(std::move(owned));

        controller.ReadFullDeviceState();
        EXPECT_EQ(Scaled(set, c.initialName), c.initialValue);
        EXPECT_EQ(fixture.view.Values(fixture.Id(c.initialName)).size(), 1u);

        ASSERT_TRUE(controller.SetInitDone());
        ASSERT_EQ(devsim_set_parameter_word(number, c.panel.field, c.panel.element, c.panel.value), 0);
        EXPECT_TRUE(Shell::PumpUntil([&] { return Scaled(set, c.followingName) == c.followingValue; }))
            << Scaled(set, c.followingName);

        const auto& target = set.GetParamByName(c.setName);
        fixture.shell.OnParamValueChanged(target.id, "", false, GetNormalizedParamValue(target, c.setValue));
        std::uint16_t word = 0xBEEF;
        EXPECT_TRUE(Shell::PumpUntil(
            [&]
            {
                return devsim_get_parameter_word(number, c.landed.field, c.landed.element, &word) == 0 &&
                       word == c.landed.value;
            }))
            << word;

        // The buffer size goes out as the GUI stored it, before its change reaction runs.
        const auto audio = device->GetAudioInterface().lock();
        ASSERT_NE(audio, nullptr);
        std::uint32_t size = 0;
        ASSERT_EQ(audio->GetASIOBufferSize(6, 0, size, 0), USB::Success);
        ASSERT_NE(size, 512u);
        const auto& buffer = set.GetParamByName("Buffer Size");
        const float frames = GetNormalizedParamValue(buffer, 512);
        set.SetParamValue(buffer.id, true, frames);
        fixture.shell.OnParamValueChanged(buffer.id, "", false, frames);
        EXPECT_TRUE(Shell::PumpUntil(
            [&] { return audio->GetASIOBufferSize(6, 0, size, 0) == USB::Success && size == 512; }))
            << size;

        const auto& rate = set.GetParamByName("Sample Rate");
        fixture.shell.OnParamValueChanged(rate.id, "", false, GetNormalizedParamValue(rate, 96000));
        EXPECT_TRUE(Shell::PumpUntil([&] { return devsim_get_sample_rate(number) == 96000; }));
    }
}

// The eight-preamp model writes a field only where the channel's type takes it, and follows the
// clock-source names the device reports.
TEST_F(OtherModels, EightPreampWritesFollowTheChannelTypesAndTheClockNamesFollowTheDevice)
{
    Start();
    const int number = devsim_plug("slex serial=OM-X");
    ASSERT_GT(number, 0);
    const auto device = Announced("OM-X", 1);
    ASSERT_NE(device, nullptr);
    Shell fixture("SonicLoomEx");
    auto& set = fixture.shell.GetParameterDescriptors();
    ASSERT_EQ(devsim_set_parameter_word(number, 21, 0, 2), 0); // channel 1 takes switches, not levels
    auto owned = std::make_unique<SLEX::SonicloomExStateController>(fixture.shell, device, set,
                                                                    std::chrono::milliseconds(5));
    SLEX::SonicloomExStateController& controller = *owned;
    device->AddListener(&controller);
    fixture.shell.SetStateController(std::move(owned));
    controller.ReadFullDeviceState();

    const auto& level = set.GetParamByName("Channel Level 1");
    EXPECT_FALSE(
        controller.InternalParamChanged(static_cast<int>(level.id), GetNormalizedParamValue(level, 9), {}));
    std::uint16_t word = 0xBEEF;
    ASSERT_EQ(devsim_get_parameter_word(number, 4, 0, &word), 0);
    EXPECT_EQ(word, 0);
    EXPECT_TRUE(fixture.log.Contains("Field 4 of channel 0 cannot take a value now")) << fixture.log.Text();

    const std::uint32_t clock = fixture.Id("Clock Source");
    EXPECT_TRUE(Shell::PumpUntil([&] { return set.GetParamById(clock).items.size() == 3; }));
    const auto items = set.GetParamById(clock).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], "Internal "); // the current source loses its rate
    EXPECT_EQ(items[1].rfind("ADAT (", 0), 0u) << items[1];
}

// The device's polling thread reports the clock-source names while the GUI thread replaces the
// options with the previous report: only the GUI thread reads or writes the options.
TEST_F(OtherModels, EightPreampClockNamesFromThePollingThreadChangeTheOptionsOnTheGuiThread)
{
    Start();
    const int number = devsim_plug("slex serial=OM-C");
    ASSERT_GT(number, 0);
    const auto device = Announced("OM-C", 1);
    ASSERT_NE(device, nullptr);
    Shell fixture("SonicLoomEx");
    auto& set = fixture.shell.GetParameterDescriptors();
    SLEX::SonicloomExStateController controller(fixture.shell, device, set, std::chrono::milliseconds(5));
    const std::uint32_t clock = fixture.Id("Clock Source");
    const UsbIds address = set.GetParamById(clock).usbIds;
    const auto interface = static_cast<std::uint8_t>(address.interfaceId);
    const auto entity = static_cast<std::uint8_t>(address.entityId);

    constexpr int kReports = 100;
    std::atomic<int> reports{0};
    std::thread polling(
        [&]
        {
            for (; reports < kReports; ++reports)
                controller.OnSupportedClockSources(
                    interface, entity,
                    {"Internal (48kHz)", reports % 2 == 0 ? "ADAT (48kHz)" : "Word Clock (48kHz)"});
        });
    while (reports < kReports)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
    polling.join();
    // The last report's list, the current source without its rate.
    const std::vector<std::string> last{"Internal ", "Word Clock (48kHz)"};
    EXPECT_TRUE(Shell::PumpUntil([&] { return set.GetParamById(clock).items == last; }));
}

// The two- and four-channel models publish the firmware version from the release number once
// they read the device's state.
TEST_F(OtherModels, TwoAndFourChannelModelsPublishTheFirmwareVersionAfterTheFirstRead)
{
    struct Case
    {
        const char* entry;
        const char* serial;
        const char* folder;
        Factory make;
        const char* version;
    };
    const Case cases[] = {
        {"ra2 serial=FW-2 release=0x112", "FW-2", "SonicLoom2", Make<RA2::Sonicloom2StateController>(),
         "1.1.2"},
        {"sl4 serial=FW-4 release=0x1234", "FW-4", "SonicLoom4", Make<SL4::Sonicloom4StateController>(),
         "18.3.4"},
    };
    Start();
    std::size_t announced = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        ASSERT_GT(devsim_plug(c.entry), 0);
        const auto device = Announced(c.serial, ++announced);
        ASSERT_NE(device, nullptr);
        Shell fixture(c.folder);
        auto& set = fixture.shell.GetParameterDescriptors();
        fixture.shell.SetCurrentDeviceReference(device);
        auto owned = c.make(fixture.shell, device, set);
        IDeviceStateController& controller = *owned;
        fixture.shell.SetStateController(std::move(owned));
        EXPECT_EQ(Text(set, "Firmware Version"), "");

        controller.ReadFullDeviceState();
        EXPECT_EQ(Text(set, "Firmware Version"), c.version);
    }
}

// The shell's firmware version follows its current device, through the GUI thread when asked, and
// is empty without a readable device.
TEST_F(OtherModels, FirmwareVersionFollowsTheCurrentDevice)
{
    Start();
    const int number = devsim_plug("ra2 serial=FW-C release=0x1234");
    ASSERT_GT(number, 0);
    auto device = Announced("FW-C", 1);
    ASSERT_NE(device, nullptr);
    Shell fixture("SonicLoom2");
    auto& set = fixture.shell.GetParameterDescriptors();
    const std::uint32_t version = fixture.Id("Firmware Version");

    set.SetParamValue(version, "9.9.9", true);
    fixture.shell.UpdateFirmwareVersionParams(false);
    EXPECT_EQ(Text(set, "Firmware Version"), "") << "no current device";

    fixture.shell.SetCurrentDeviceReference(device);
    std::thread worker([&] { fixture.shell.UpdateFirmwareVersionParams(true); });
    worker.join();
    EXPECT_TRUE(Shell::PumpUntil([&] { return Text(set, "Firmware Version") == "18.3.4"; }))
        << Text(set, "Firmware Version");

    // Once the manager has let the device go, only the test's own reference keeps it.
    ASSERT_EQ(devsim_unplug(number), 0);
    EXPECT_TRUE(WaitFor([&] { return announcements.Count() >= 2; }));
    device.reset();
    fixture.shell.UpdateFirmwareVersionParams(false);
    EXPECT_EQ(Text(set, "Firmware Version"), "") << "the device is gone";
}

} // namespace

namespace
{

// Records what the eight-preamp model asks of its owner on its device's notifications, and on
// which thread (the GUI thread, where the test runs the message loop).
class WatchingController : public SonicloomController
{
public:
    void StopDevicePolling() override
    {
        calls.push_back(std::string("stop") + (IsOnGuiThread() ? "" : " off the GUI thread"));
        SonicloomController::StopDevicePolling();
    }
    void DeviceConnectionChanged(const USB::UniqueDeviceIdentifier& id, bool connected) override
    {
        calls.push_back("connection " + id.serial + (connected ? " true" : " false") +
                        (IsOnGuiThread() ? "" : " off the GUI thread"));
    }
    std::vector<std::string> calls;
};

} // namespace

// The device going away (unplugged, or re-enumerated: the USB layer sees both as the interface's
// end) stops its polling and asks for the current device to be opened again; another device's
// departure asks nothing.
TEST_F(OtherModels, EightPreampStopsPollingAndAsksForTheDeviceAgainWhenItsInterfaceGoes)
{
    Start();
    const int slex = devsim_plug("slex serial=GX-1");
    const int other = devsim_plug("ra2 serial=GX-2");
    ASSERT_GT(slex, 0);
    ASSERT_GT(other, 0);
    const auto device = Announced("GX-1", 2);
    ASSERT_NE(device, nullptr);
    USB::UniqueDeviceIdentifier current;
    for (const auto& entry : announcements.Entries())
        if (entry.id.serial == "GX-1")
            current = entry.id;

    Corvane::SonicLoom::Testing::ShellOf<WatchingController> fixture("SonicLoomEx");
    WatchingController& shell = fixture.shell;
    shell.SetCurrentDevice(current);
    shell.SetCurrentDeviceReference(device);
    auto owned = std::make_unique<SLEX::SonicloomExStateController>(
        shell, device, shell.GetParameterDescriptors(), std::chrono::milliseconds(5));
    device->AddListener(owned.get());
    ASSERT_TRUE(owned->SetInitDone());
    shell.SetStateController(std::move(owned));

    ASSERT_EQ(devsim_unplug(other), 0);
    ASSERT_TRUE(Shell::PumpUntil([&] { return announcements.Count() == 3; }));
    // The GUI work of a notification would have run by now.
    juce::MessageManager::getInstance()->runDispatchLoopUntil(200);
    EXPECT_TRUE(shell.calls.empty()) << shell.calls.front();

    ASSERT_EQ(devsim_unplug(slex), 0);
    ASSERT_TRUE(Shell::PumpUntil([&] { return shell.calls.size() >= 2; }));
    const std::vector<std::string> expected = {"stop", "connection GX-1 true"};
    EXPECT_EQ(shell.calls, expected);
    EXPECT_TRUE(fixture.log.Contains("Audio interface gone: ")) << fixture.log.Text();
}

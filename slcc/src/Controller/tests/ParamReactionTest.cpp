// The controller's change reaction and its handlers: what is kept as a preference, what is queued
// for the device, and what the application parameters, the GUI parameters and the firmware buttons
// do, against a recording state controller and main view.
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include "basictools/Resources.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/devices/IDeviceStateController.h"
#include "slcc/src/Controller/tests/RecordingMainView.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{
using Lines = std::vector<std::string>;

// Records what the sender hands over; no device behind it.
class Recorder : public IDeviceStateController
{
public:
    Recorder(SonicloomController& controller, USBParameterDescriptors& parameters)
        : IDeviceStateController(controller, {}, parameters)
    {
    }
    void ReadFullDeviceState() override {}
    void InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&) override {}
    bool SpecificInternalParamChanged(int id, float value, const Bytes&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        sent.push_back(std::to_string(id) + "=" + std::to_string(value));
        changed.notify_all();
        return true;
    }
    Lines WaitFor(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return sent.size() >= count; });
        return sent;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    Lines sent;
};

class FirmwareRecordingController : public SonicloomController
{
public:
    FirmwareRecordingController()
        : SonicloomController(SupportedProductIds, PreferencesType::ReadWrite, Preferences::DefaultFileName)
    {
    }
    void FirmwareUpgradeOrUpload(bool upgrade, const std::string& file, const std::string& version) override
    {
        firmwareCalls.push_back(std::string(upgrade ? "upgrade" : "upload") + " '" + file + "' '" + version + "'");
    }
    Lines firmwareCalls;
};

class ParamReaction : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("res/param_base.xml", R"(<rootnode><internal>
            <param name="BASE_Size" paramid="next" savedinglobalpref="true"/>
            <param name="BASE_UpdatesEnabled" paramid="next"/>
            <param name="BASE_Theme" paramid="next" savedinglobalpref="true"/>
            <param name="BASE_Mystery" paramid="next"/>
          </internal></rootnode>)");
        const std::string devicePath = folder.Write("res/devices/Four/param.xml", R"(<rootnode>
            <internal>
              <p name="Skin" paramid="next"><item text="Dark"/><item text="Light"/><item text="Blue"/></p>
              <p name="Phantom" paramid="next" savedindevicepref="true" send-to-device="false"/>
            </internal>
            <usb vendor-id="0x2F1C" product-id="0xAF04" sku="SL-4">
            <interface type="audio-control" interface-id="0">
              <param name="Gain" paramid="next" entity-id="10" control-selector="FU_VOLUME_CONTROL"
                     channel-number="1"/>
            </interface>
            <interface type="DFU" interface-id="1">
              <param name="Firmware Upgrade" paramid="next"/>
              <param name="Firmware Upload" paramid="next"/>
              <param name="Reboot" paramid="next"/>
            </interface></usb></rootnode>)");
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
        controller = std::make_unique<FirmwareRecordingController>();
        ASSERT_TRUE(parameters().LoadBaseParameters());
        ASSERT_TRUE(parameters().LoadDeviceParameters(devicePath));
        USB::UniqueDeviceIdentifier device;
        device.vid = 0x2F1C;
        device.pid = 0xAF04;
        device.uid = "uid-SN7";
        device.serial = "SN7";
        controller->SetCurrentDevice(device);
    }

    USBParameterDescriptors& parameters() { return controller->GetParameters(); }
    std::uint32_t Id(const std::string& name) { return parameters().GetParamByName(name).id; }
    Recorder& Attach()
    {
        auto recorder = std::make_unique<Recorder>(*controller, parameters());
        Recorder& reference = *recorder;
        controller->SetStateController(std::move(recorder));
        return reference;
    }
    void ForgetPreferences()
    {
        folder.Write("res/tmp/sl.pref.xml", "<?xml version=\"1.0\"?><rootnode/>");
        controller->LoadPreferences();
    }
    Lines FileLines() const
    {
        Preferences file(Preferences::DefaultFileName);
        file.Load();
        Lines out;
        for (const auto& entry : file.GetPrefs())
            out.push_back(entry.name + "=" + entry.value + (entry.device ? " [" + *entry.device + "]" : ""));
        return out;
    }

    LogCapture log;
    TempFolder folder;
    std::unique_ptr<FirmwareRecordingController> controller;
};
} // namespace

TEST_F(ParamReaction, DevicePreferencesAreKeptEvenForValuesThatAreNotSent)
{
    Recorder& device = Attach();
    controller->OnParamValueChanged(Id("Phantom"), {}, true, 0.5f);
    EXPECT_EQ(FileLines(), Lines{"Phantom=0.500000 [SN7]"});

    // A parameter kept off the device is stored but never queued; a sendable one is queued.
    controller->OnParamValueChanged(Id("Phantom"), {}, false, 1.0f);
    controller->OnParamValueChanged(Id("Gain"), {}, true, 0.25f);
    controller->OnParamValueChanged(Id("Gain"), {}, false, 0.75f);
    EXPECT_EQ(device.WaitFor(1), Lines{std::to_string(Id("Gain")) + "=0.750000"});
    EXPECT_EQ(FileLines(), Lines{"Phantom=1.000000 [SN7]"});
}

TEST_F(ParamReaction, FirmwareButtonsActOnlyWhenPressedAndSendable)
{
    struct Case
    {
        const char* button;
        float value;
        bool noSend;
        bool attached;
        Lines calls;
        const char* logged;
    };
    const Case cases[] = {
        {"Firmware Upgrade", 1.0f, false, true, {}, nullptr},
        {"Firmware Upgrade", 0.0f, false, true, {"upgrade '' ''"}, nullptr},
        {"Firmware Upload", 0.0f, false, true, {"upload '' ''"}, nullptr},
        {"Firmware Upgrade", 0.0f, true, true, {}, nullptr},
        {"Firmware Upgrade", 0.0f, false, false, {}, nullptr},
        {"Reboot", 0.0f, false, true, {}, "Could not send parameter to device: Reboot"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.value) + (c.noSend ? " noSend" : "") +
                     (c.attached ? "" : " without state controller"));
        controller->firmwareCalls.clear();
        log.Clear();
        controller->SetStateController(nullptr);
        if (c.attached)
            Attach();
        controller->OnParamValueChanged(Id(c.button), {}, c.noSend, c.value);
        EXPECT_EQ(controller->firmwareCalls, c.calls);
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(ParamReaction, BaseParametersPickSizesKeepPreferencesOrAreReported)
{
    Corvane::SonicLoom::Testing::RecordingMainView view;
    struct Case
    {
        const char* parameter;
        float value;
        bool withView;
        Lines viewCalls;
        Lines file;
        const char* logged;
    };
    const Case cases[] = {
        {"BASE_Size", 1.5f, true, {}, {"BASE_Size=0.000000"}, nullptr}, // out of range counts as 0
        {"BASE_Size", 1.0f, true, {"size XL"}, {"BASE_Size=1.000000"}, nullptr},
        {"BASE_Size", 0.5f, true, {"size M"}, {"BASE_Size=0.500000"}, nullptr},
        {"BASE_Size", 1.0f, false, {}, {}, nullptr},
        {"BASE_UpdatesEnabled", 1.0f, true, {}, {}, nullptr}, // not flagged: kept nowhere
        {"BASE_Theme", 0.25f, true, {}, {"BASE_Theme=0.250000"}, nullptr},
        {"BASE_Mystery", 1.0f, true, {}, {}, "Unknown base parameter BASE_Mystery (id "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.parameter) + " " + std::to_string(c.value));
        ForgetPreferences();
        log.Clear();
        view.calls.clear();
        view.current = "S";
        controller->SetMainView(c.withView ? &view : nullptr);
        controller->OnParamValueChanged(Id(c.parameter), {}, false, c.value);
        EXPECT_EQ(view.calls, c.viewCalls);
        EXPECT_EQ(FileLines(), c.file);
        if (c.logged)
        {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
    // The current size is not selected again, but the value is kept.
    ForgetPreferences();
    view.calls.clear();
    view.current = "XL";
    controller->SetMainView(&view);
    controller->OnParamValueChanged(Id("BASE_Size"), {}, false, 1.0f);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(FileLines(), Lines{"BASE_Size=1.000000"});
    controller->SetMainView(nullptr);
}

TEST_F(ParamReaction, TheSkinParameterPicksItsItemAndAnUnknownIdIsOnlyLogged)
{
    Corvane::SonicLoom::Testing::RecordingMainView view;
    controller->SetMainView(&view);
    for (float value : {0.0f, 0.5f, 1.0f, -2.0f})
        controller->OnParamValueChanged(Id("Skin"), {}, false, value);
    EXPECT_EQ(view.calls, (Lines{"skin Dark", "skin Light", "skin Blue", "skin Dark"}));

    controller->OnParamValueChanged(4242, {}, false, 1.0f);
    controller->OnParamValueChanged(42, {}, false, 1.0f);
    EXPECT_TRUE(log.Contains("Parameter not found: "));
    controller->SetMainView(nullptr);
}

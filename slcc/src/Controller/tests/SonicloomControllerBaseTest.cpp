// The controller base over the simulated interfaces: device types from the resources, the
// preference store by kind, and the device lists behind the device selection.
#include "slcc/src/Controller/SonicloomControllerBase.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "corvaneusblib/tests/SimulatedBus.h"
#include "logging/CLog.h"
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;
using Corvane::USB::UniqueDeviceIdentifier;

namespace
{
class TestController : public SonicloomControllerBase
{
public:
    using SonicloomControllerBase::SonicloomControllerBase;
    ~TestController() override { ReleaseDeviceManager(); }
    void DeviceConnectionChanged(const UniqueDeviceIdentifier&, bool) override { ++changes; }
    void CreateStateController(std::weak_ptr<SonicLoomLib::SLDevice>, USBParameterDescriptors&) override {}
    std::atomic<int> changes{0};
};

std::string ParamFile(const char* productId)
{
    return std::string(
               R"(<?xml version="1.0" encoding="UTF-8"?><rootnode><usb vendor-id="0x2F1C" product-id=")") +
           productId + R"("/></rootnode>)";
}

class ControllerBaseTest : public USB::Testing::SimulatedBus
{
protected:
    void SetUp() override
    {
        SimulatedBus::SetUp();
        log.Clear();
        CSingleton<CLog>::getInstance()->SetCategoryLevel("parameters", ELogLevel::Info);
        folder.Write("res/devices/Two/param.xml", ParamFile("0xAF02"));
        folder.Write("res/devices/Four/param.xml", ParamFile("0xAF04"));
        folder.Write("res/devices/Other/param.xml", ParamFile("0x1234"));
        folder.Write("res/devices/Empty/readme.txt", "no description here");
        folder.Write("res/param_base.xml", R"(<?xml version="1.0" encoding="UTF-8"?><rootnode><internal>
            <param name="BASE_Device Selection" paramid="next"/></internal></rootnode>)");
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
    }

    void Select(std::size_t choices, float value)
    {
        SUSBParameterInfo& selection = controller.GetParameters().GetParamByName("BASE_Device Selection");
        selection.items.assign(choices, "device");
        selection.value.SetData(&value, ParamValue::kType_Float, sizeof value);
    }

    LogCapture log;
    TempFolder folder;
    TestController controller{SonicloomControllerBase::SupportedProductIds, PreferencesType::ReadWrite,
                              "tmp/sl.pref.xml"};
};
} // namespace

TEST(ControllerBasePreferences, KindChoosesTheStore)
{
    LogCapture log;
    TempFolder folder;
    CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Root().string() + "/");
    const std::string root = folder.Root().string() + "/";
    struct Case
    {
        PreferencesType type;
        std::string file;
    };
    const Case cases[] = {
        {PreferencesType::ReadWrite, root + "mine.xml"},
        {PreferencesType::NoPreferences, ""},
        // The load-only store always reads the shared file.
        {PreferencesType::LoadOnly, root + "tmp/sl.pref.xml"},
    };
    for (const auto& c : cases)
    {
        TestController controller({}, c.type, "mine.xml");
        EXPECT_EQ(controller.GetPreferences().GetPrefFile(), c.file);
    }
    const auto unknown = static_cast<PreferencesType>(3);
    try
    {
        TestController controller({}, unknown, "mine.xml");
        FAIL() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_NE(std::string(e.what()).find("Unknown PreferencesType received in factory."),
                  std::string::npos);
    }
}

TEST_F(ControllerBaseTest, LoadPreferencesCreatesAMissingFileAndReadsAnExistingOne)
{
    controller.GetPreferences().SetPref("CvButtonBehavior", "1");
    controller.LoadPreferences();
    const std::string file = folder.Path("res/tmp/sl.pref.xml");
    ASSERT_TRUE(std::filesystem::exists(file));

    TestController reader({}, PreferencesType::LoadOnly, "ignored.xml");
    reader.LoadPreferences();
    EXPECT_EQ(reader.GetPreferences().Find("CvButtonBehavior", std::nullopt), "1");
}

TEST_F(ControllerBaseTest, InitReadsTheSupportedDeviceTypesAndTheGuid)
{
    folder.Write("res/guid.conf", "caf\xC3\xA9-1234\nsecond line");
    controller.Init("", true, false);
    EXPECT_TRUE(controller.IsInitialised());
    ASSERT_NE(controller.GetDeviceManager(), nullptr);

    const auto& folders = controller.GetDeviceFolders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders.begin()->first.pid, 0xAF02);
    EXPECT_EQ(folders.begin()->second, folder.Path("res/devices/Two"));
    EXPECT_EQ(std::next(folders.begin())->first.pid, 0xAF04);
    EXPECT_TRUE(log.Contains("Device added: \"Two\" (vid: 0x2f1c, pid: 0xaf02)."));
    // A type outside the supported ids is neither kept nor announced.
    EXPECT_FALSE(log.Contains("\"Other\""));
    EXPECT_EQ(controller.GetGuid(), L"caf\u00e9-1234");

    // The controller hears of arrivals.
    devsim_plug("ra2 serial=A-1");
    EXPECT_TRUE(WaitFor([&] { return controller.changes > 0; }));
}

TEST_F(ControllerBaseTest, InitFailures)
{
    {
        folder.Write("res/guid.conf", "bad \xC3\x28 text");
        EXPECT_THROW(controller.Init("", true, false), std::range_error);
        std::filesystem::remove(folder.Path("res/guid.conf"));
    }
    {
        folder.Write("res/param_base.xml", "<rootnode><unclosed>");
        EXPECT_THROW(controller.Init("", true, false), CException);
        EXPECT_TRUE(log.Contains("Parameters in param_base.xml were not loaded: Parse error."));
        EXPECT_FALSE(controller.IsInitialised());
    }
    {
        std::filesystem::remove_all(folder.Path("res/devices"));
        EXPECT_THROW(controller.Init("", true, false), std::filesystem::filesystem_error);
    }
}

TEST_F(ControllerBaseTest, RefreshDeviceListChoosesTheSelectedDevice)
{
    // Before Init there is no device manager: nothing is selected, every known type is absent.
    controller.ReadDeviceIdentifiers();
    controller.GetParameters().LoadBaseParameters();
    EXPECT_EQ(controller.RefreshDeviceList({}).vid, -1);
    EXPECT_EQ(controller.GetAbsentDeviceTypes().size(), 2u);

    devsim_plug("ra2 serial=A-1; sl4 serial=B-1; q6 serial=C-1");
    controller.Init("", true, false);
    controller.RefreshDeviceList({});
    // The q6 has no device folder: it is in neither list.
    ASSERT_EQ(controller.GetConnectedDevices().size(), 2u);
    EXPECT_TRUE(controller.GetAbsentDeviceTypes().empty());
    const std::string first = controller.GetConnectedDevices()[0].serial;
    const std::string second = controller.GetConnectedDevices()[1].serial;

    struct Case
    {
        std::size_t choices;
        float value;
        std::string serial;
    };
    const Case cases[] = {{2, 1.0f, second}, {2, 0.49f, first}, {0, 0.9f, first}, {5, 0.9f, ""}};
    for (const auto& c : cases)
    {
        Select(c.choices, c.value);
        EXPECT_EQ(controller.RefreshDeviceList({}).serial, c.serial) << c.choices << " " << c.value;
    }
    // A wanted device is taken as it is.
    UniqueDeviceIdentifier wanted;
    wanted.vid = 1;
    wanted.pid = 2;
    wanted.serial = "wanted";
    EXPECT_EQ(controller.RefreshDeviceList(wanted).serial, "wanted");

    // With nothing connected and no choices, the first absent type is the candidate.
    devsim_configure("");
    ASSERT_TRUE(WaitFor([&] { return controller.GetDeviceManager()->GetConnectedDevices().empty(); }));
    controller.RefreshDeviceList({});
    Select(0, 0.0f);
    const UniqueDeviceIdentifier candidate = controller.RefreshDeviceList({});
    EXPECT_EQ(candidate.pid, 0xAF02);
    EXPECT_TRUE(candidate.serial.empty());
}

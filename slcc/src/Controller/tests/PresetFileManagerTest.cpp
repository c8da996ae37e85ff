// Device preset files: the export's bytes, the import's header checks, its paced and gated writes,
// the restore after a failure part-way, and the controller's import chooser. The worker's waits are
// recorded, not slept.
#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include "basictools/Resources.h"
#include "slcc/src/Controller/Preferences.h"
#include "slcc/src/Controller/PresetFileManager.h"
#include "slcc/src/Controller/SonicloomController.h"
#include "slcc/src/Controller/tests/RecordingMainView.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using namespace Corvane;
using namespace Corvane::SonicLoom;

namespace
{
using Lines = std::vector<std::string>;

// A two-channel interface with a switch model's three-position parameters (202, 204), one
// parameter of each import category, a text, an always-applied one and one kept out of presets.
constexpr char kTwoChannelDescription[] = R"(<rootnode>
  <usb vendor-id="0x2F1C" product-id="0xAF02" sku="SL-2">
    <interface type="audio-control" interface-id="0">
      <param name="Sample Rate" paramid="100" type="sample-rate" entity-id="41" exportableparam="true">
        <item text="44100"/><item text="48000"/></param>
      <param name="Clock Source" paramid="101" type="clock" entity-id="40" clock-ids="0x28"
             exportableparam="true" optional-clock-import="true"><item text="Internal"/><item text="ADAT"/></param>
    </interface>
  </usb>
  <internal>
    <param name="Firmware Version" paramid="150" valtype="string" data-size="16" exportableparam="false"/>
    <param name="LaunchImport" paramid="151" send-to-device="false" exportableparam="false"/>
    <param name="Digital In" paramid="200" defaultvalnorm="0" cascadupdateparam="true"/>
    <param name="Monitor" paramid="201" defaultvalnorm="0"/>
    <param name="Switch A" paramid="202" defaultvalnorm="0"/>
    <param name="Switch B" paramid="204" defaultvalnorm="0"/>
    <param name="Trim" paramid="205" defaultvalnorm="0" optional-audio-import="true"/>
    <param name="Midi Channel" paramid="206" defaultvalnorm="0" optional-midi-import="true"/>
    <param name="Label" paramid="207" valtype="string" data-size="8"/>
    <param name="Gain" paramid="208" defaultvalnorm="0.25" forcedimport="true"/>
    <param name="Hidden" paramid="209" defaultvalnorm="0" exportableparam="false"/>
    <param name="Level" paramid="211" defaultvalnorm="0" cascadupdateparam="true"/>
  </internal>
</rootnode>)";

std::string Header(const std::string& type, const std::string& version, const std::string& firmware)
{
    return "Device_type:      " + type + "\nSerial_number:    SN1\nPreset_version:   " + version +
           "\nFirmware_version: " + firmware + "\n==================================\n";
}

// Records the device writes and the base parameters the worker hands to the GUI thread, in the
// worker's order, and can fail one write.
class RecordingController : public SonicloomController
{
public:
    RecordingController()
        : SonicloomController(SupportedProductIds, PreferencesType::ReadWrite, Preferences::DefaultFileName)
    {
    }
    void UpdateParamInGuiThread(std::uint32_t id, float value, const Bytes& raw, bool displayOnly) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (id >= 100 && ++deviceWrites == failingWrite)
                throw std::runtime_error("the device went away");
            std::ostringstream event;
            event << Name(id) << "=";
            if (raw.empty())
                event << value;
            else
                event << "'" << std::string(raw.begin(), raw.end()) << "'";
            if (displayOnly)
                event << " gui";
            events.push_back(event.str());
        }
        SonicloomController::UpdateParamInGuiThread(id, value, raw, displayOnly);
    }
    void OnParamValueChanged(std::uint32_t id, const std::string& text, bool noSend, float value) override
    {
        if (id == kImportSentinelId)
            ++sentinels;
        SonicloomController::OnParamValueChanged(id, text, noSend, value);
    }
    void Record(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(event);
    }
    Lines Events()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    // The recorded events of device parameters and waits only.
    Lines DeviceEvents()
    {
        Lines out;
        for (const std::string& event : Events())
            if (event.compare(0, 5, "BASE_") != 0)
                out.push_back(event);
        return out;
    }
    std::string Name(std::uint32_t id) { return GetParameters().GetParamById(id).name; }

    std::atomic<int> sentinels{0};
    int failingWrite = 0;

private:
    std::mutex mutex;
    Lines events;
    int deviceWrites = 0;
};

class AnsweringChooser : public IFileChooser
{
public:
    std::optional<std::string> ChooseFileToOpen(const std::string& title, const std::string& folder,
                                                const std::string& pattern) override
    {
        asked.push_back(title + "|" + folder + "|" + pattern);
        return answer;
    }
    std::optional<std::string> ChooseFileToSave(const std::string&, const std::string&,
                                                const std::string&) override
    {
        return std::nullopt;
    }
    std::string GetDocumentsFolder() const override { return "/docs"; }

    std::optional<std::string> answer;
    Lines asked;
};

class DevicePresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* source = std::getenv("SL_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::string tree = std::string(source) + "/resources/";
        std::filesystem::create_directories(folder.Path("res"));
        for (const char* name : {"devices", "param_base.xml", "localization"})
            std::filesystem::create_symlink(tree + name, folder.Path("res/") + name);
        CSingleton<Resources>::getInstance()->SetResourcesFolder(folder.Path("res") + "/");
        Fresh();
    }
    // A new controller and manager with the base parameters; the table tests take one per case.
    void Fresh()
    {
        TearDown();
        view = SonicLoom::Testing::RecordingMainView();
        controller = std::make_unique<RecordingController>();
        controller->SetMainView(&view);
        ASSERT_TRUE(parameters().LoadBaseParameters());
        manager = std::make_unique<PresetFileManager>(
            *controller, [this](std::chrono::milliseconds period)
            { controller->Record("wait " + std::to_string(period.count())); });
    }
    void TearDown() override
    {
        manager.reset();
        controller.reset();
    }
    void LoadTwoChannel(const std::string& firmware = "1.2.0")
    {
        ASSERT_TRUE(
            parameters().LoadDeviceParameters(folder.Write("res/two/param.xml", kTwoChannelDescription)));
        parameters().SetParamValue(150, firmware, false);
        manager->SetDeviceType(44802);
    }
    USBParameterDescriptors& parameters() { return controller->GetParameters(); }
    float Value(const std::string& name) { return parameters().GetParamByName(name).value.GetFloat(); }
    // Runs the started task to its end and delivers what it posted to the GUI thread.
    void Finish()
    {
        manager->WaitForPendingTask();
        // The worker's posts are queued before this one.
        bool delivered = false;
        juce::MessageManager::callAsync([&] { delivered = true; });
        for (int i = 0; i < 500 && !delivered; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        ASSERT_TRUE(delivered);
    }
    void Import(const std::string& content)
    {
        manager->AsyncImportFrom(folder.Write("in.slp", content));
        Finish();
    }
    bool SentinelReachedSender()
    {
        for (int i = 0; i < 500 && controller->IsLoadingScreenHeld(); ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil(10);
        return !controller->IsLoadingScreenHeld();
    }

    juce::ScopedJuceInitialiser_GUI juce;
    LogCapture log;
    TempFolder folder;
    SonicLoom::Testing::RecordingMainView view;
    std::unique_ptr<RecordingController> controller;
    std::unique_ptr<PresetFileManager> manager;
};
} // namespace

TEST_F(DevicePresets, ModelsGiveTheirTextAndWaitsAndAnUnknownIdKeepsTheWaits)
{
    struct Case
    {
        std::uint32_t productId;
        std::string text;
        std::int32_t value, sampleRate, clock;
    };
    const Case cases[] = {
        {44833, "SLZentor", 7, 600, 1000},  {44832, "SLZentor", 7, 600, 1000},
        {0, "???", 7, 600, 1000},           {44802, "RA2", 60, 2000, 6000},
        {44804, "SLPallis", 12, 900, 1200}, {0x1AF0E, "SLOctan", 12, 900, 1200},
    };
    for (const Case& c : cases)
    {
        manager->SetDeviceType(c.productId);
        EXPECT_EQ(manager->GetDeviceTypeText(), c.text) << c.productId;
        EXPECT_EQ(manager->GetValueDelay(), c.value) << c.productId;
        EXPECT_EQ(manager->GetSampleRateDelay(), c.sampleRate) << c.productId;
        EXPECT_EQ(manager->GetClockDelay(), c.clock) << c.productId;
    }
}

TEST_F(DevicePresets, TheRackExportsItsHeaderThenTheFirstGroupThenTheRest)
{
    ASSERT_TRUE(parameters().LoadDeviceParameters(folder.Path("res/devices/Zentor/param.xml")));
    manager->SetDeviceType(44832);
    USB::UniqueDeviceIdentifier rack;
    rack.vid = 0x2F1C;
    rack.pid = 44832;
    controller->SetCurrentDevice(rack);
    parameters().SetParamValue(parameters().GetParamByName("ClockFreqADAT").id, false, 0.5f);
    parameters().SetParamValue(parameters().GetParamByName("MainMixLevelChannel_0").id, false, 1.0f);
    parameters().SetParamValue(parameters().GetParamByName("MainMixPanChannel_0").id, false, 0.00001f);
    parameters().SetParamValue(parameters().GetParamByName("DeviceName").id, std::string("Rack\0\0x", 7),
                               false);

    manager->AsyncExportTo(folder.Path("rack.slp"));
    Finish();

    std::istringstream file(folder.Read("rack.slp"));
    Lines lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines{"Device_type:      SLZentor", "Serial_number:    ???", "Preset_version:   1",
                     "Firmware_version: ???", std::string(34, '=')}));
    // Name lines in the file's order: the clock settings marked first, then every other preset
    // parameter in id order; nothing kept out of presets.
    Lines names;
    std::map<std::string, std::string> values;
    for (std::size_t i = 5; i + 1 < lines.size(); i += 2)
    {
        names.push_back(lines[i]);
        values[lines[i]] = lines[i + 1];
    }
    EXPECT_EQ(Lines(names.begin(), names.begin() + 4),
              (Lines{"ClockSrcSelected", "ClockFreqInternal", "ClockFreqADAT", "ClockFreqWCLK"}));
    EXPECT_EQ(names[4], "Sample Rate");
    EXPECT_EQ(names[5], "Clock Source");
    EXPECT_EQ(std::count(names.begin(), names.end(), "ClockFreqADAT"), 1);
    EXPECT_EQ(values.count("Firmware Version"), 0u);
    EXPECT_EQ(values.count("LaunchImport"), 0u);
    EXPECT_EQ(values.count("MidiActivity"), 0u);
    EXPECT_EQ(values["ClockFreqADAT"], "0.5");
    EXPECT_EQ(values["MainMixLevelChannel_0"], "1");
    EXPECT_EQ(values["MainMixPanChannel_0"], "1e-05");
    EXPECT_EQ(values["DeviceName"], "Rack");
    EXPECT_EQ(lines.size() % 2, 1u);
    // The loading screen goes one second after the file was written.
    const Lines events = controller->Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(Lines(events.end() - 2, events.end()), (Lines{"wait 1000", "BASE_Show_Loading_Screen=0 gui"}));
}

TEST_F(DevicePresets, AnExportThatCannotBeWrittenShowsTheErrorAtOnceAndLeavesNoFile)
{
    LoadTwoChannel();
    const std::string target = folder.Path("missing/out.slp");
    manager->AsyncExportTo(target);
    Finish();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("missing")));
    EXPECT_EQ(controller->Events(), (Lines{"BASE_Show_Loading_Screen=0 gui",
                                           "BASE_ErrorPopupMessage='  Fail to export preset to file.' gui",
                                           "BASE_ShowErrorPopup=0 gui"}));
    EXPECT_EQ(parameters().GetParamByName("BASE_ErrorPopupMessage").value.CopyBytes().substr(0, 32),
              "  Fail to export preset to file.");
}

TEST_F(DevicePresets, HeaderChecksRefuseTheFileAndChangeNothing)
{
    struct Case
    {
        const char* what;
        std::string firmware;
        std::string file;
        std::string message;
        std::string subMessage;
    };
    const std::string body = "Monitor\n0.75\n";
    const Case cases[] = {
        {"a missing serial shifts the words", "1.2.0",
         "Device_type: RA2\nSerial_number:\nPreset_version: 1\nFirmware_version: 1.2.0\n=====\n" + body,
         "The header of the selected file is not readable.", ""},
        {"version not a number", "1.2.0", Header("RA2", "v1", "1.2.0") + body,
         "The header of the selected file is not readable.", ""},
        {"a label missing", "1.2.0",
         "Device_type: RA2\nSerial_number: 1\nSerial_number: 2\nFirmware_version: 1.2.0\n=====\n" + body,
         "The header of the selected file is not readable.", ""},
        {"empty file", "1.2.0", "", "The header of the selected file is not readable.", ""},
        {"another model", "1.2.0", Header("SLOctan", "1", "1.2.0") + body,
         "The selected file does not match your current device.",
         "The selected file is for SLOctan, but your current connected device is RA2."},
        {"newer firmware, compared as numbers", "1.9.0", Header("RA2", "1", "1.10.0") + body,
         "Please update your device firmware first.",
         "The selected file requires firmware v1.10.0, but your device is currently running v1.9.0."},
        {"unknown firmware in the file", "1.2.0", Header("RA2", "1", "???") + body,
         "Please update your device firmware first.",
         "The selected file requires firmware v???, but your device is currently running v1.2.0."},
        {"newer preset format", "1.2.0", Header("RA2", "2", "1.2.0") + body,
         "Please update the SLCC software to the latest version.",
         "The selected file requires SLCC Preset Import v2, but your current version is v1."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Fresh();
        LoadTwoChannel(c.firmware);
        controller->SetLoadingScreenHeld(true);
        Import(c.file);
        EXPECT_EQ(view.texts["Import Error Message"], c.message);
        EXPECT_EQ(view.texts["Import Error SubMessage"], c.subMessage);
        EXPECT_EQ(controller->Events(),
                  (Lines{"BASE_ImportError=1", "wait 1000", "BASE_Show_Loading_Screen=0 gui"}));
        EXPECT_FLOAT_EQ(Value("BASE_ImportError"), 1.0f);
        EXPECT_EQ(controller->sentinels.load(), 1);
        EXPECT_TRUE(SentinelReachedSender());
        EXPECT_FLOAT_EQ(Value("Monitor"), 0.0f);
        EXPECT_TRUE(view.Called("close Import Config Window"));
    }
}

TEST_F(DevicePresets, FirmwareThatIsNotOlderOrUnknownOnTheDeviceLetsTheFileIn)
{
    struct Case
    {
        std::string device;
        std::string file;
        std::string version;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.0", "1"},
        {"1.2.0", "1.2.0", "1"},
        {"", "9.9.9", "7"},
        {"2.0", "1.9.9", "5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.device + " / " + c.file);
        Fresh();
        LoadTwoChannel(c.device);
        Import(Header("RA2", c.version, c.file) + "Monitor\n0.75\n");
        EXPECT_FLOAT_EQ(Value("Monitor"), 0.75f);
        EXPECT_EQ(view.texts.count("Import Error Message"), 0u);
        EXPECT_EQ(controller->sentinels.load(), 1);
    }
}

TEST_F(DevicePresets, TheTwoChannelModelTakesTheClockSourceAfterItsDigitalInputAndStepsItsSwitches)
{
    LoadTwoChannel();
    Import(Header("RA2", "1", "1.2.0") + "Clock Source\n1\nDigital In\n1\nSwitch B\n1\nClock Source\n0\n");
    EXPECT_EQ(controller->DeviceEvents(),
              (Lines{"Digital In=1", "wait 6000", "Clock Source=1", "wait 2000", "Switch B=0.5", "wait 500",
                     "Switch B=0.5", "wait 500", "wait 60", "wait 1000"}));
    const Lines events = controller->Events();
    EXPECT_EQ(Lines(events.begin(), events.begin() + 2),
              (Lines{"BASE_Show_Loading_Screen=1 gui", "BASE_ImportingPreset=1 gui"}));
    EXPECT_EQ(Lines(events.end() - 3, events.end()),
              (Lines{"BASE_ImportingPreset=0 gui", "wait 1000", "BASE_Show_Loading_Screen=0 gui"}));

    // Back from 1 to 0.5 and from 0.5 to 0: two forward steps each.
    for (const char* step : {"0.5", "0"})
    {
        Fresh();
        LoadTwoChannel();
        parameters().SetParamValue(204, false, step == std::string("0.5") ? 1.0f : 0.5f);
        Import(Header("RA2", "1", "1.2.0") + "Switch B\n" + step + "\n");
        EXPECT_EQ(controller->DeviceEvents(),
                  (Lines{"Switch B=0.5", "wait 500", "Switch B=0.5", "wait 500", "wait 60", "wait 1000"}))
            << step;
    }
}

TEST_F(DevicePresets, ValuesPassTheCategoryGatesAndOnlyChangedOnesAreWritten)
{
    LoadTwoChannel();
    manager->SetDeviceType(44804);
    parameters().SetParamValue(parameters().GetParamByName("BASE_ImportMidi").id, false, 0.0f);
    // Carriage-return line ends; an unreadable number; a value within 0.00001; the always-applied
    // parameter unchanged; a text longer than its parameter; names the model lacks or keeps out.
    std::string file =
        "Device_type: SLPallis\r\nSerial_number: 1\r\nPreset_version: 1\r\nFirmware_version: 1.2.0\r\n"
        "=====\r\n";
    for (const char* pair :
         {"Sample Rate\r\n0\r\n", "Trim\r\n0.5\r\n", "Midi Channel\r\n0.5\r\n", "Monitor\r\nloud\r\n",
          "Digital In\r\n0.000005\r\n", "Level\r\n0.000005\r\n", "Gain\r\n0.25\r\n",
          "Label\r\nA long name\r\n", "Hidden\r\n1\r\n", "Unknown\r\n1\r\n", "Clock Source\r\n1\r\n"})
        file += pair;
    Import(file);
    EXPECT_EQ(controller->DeviceEvents(),
              (Lines{"Sample Rate=0", "wait 900", "Trim=0.5", "wait 12", "Digital In=5e-06", "wait 1200",
                     "Gain=0.25", "wait 12", "Label='A long n'", "wait 12", "Clock Source=1", "wait 1200",
                     "wait 1000"}));
    EXPECT_TRUE(log.Contains("Fail to read float value of param with id=201."));
    EXPECT_FLOAT_EQ(Value("Midi Channel"), 0.0f);
    EXPECT_FLOAT_EQ(Value("Trim"), 0.5f);
    EXPECT_EQ(parameters().GetParamByName("Label").value.CopyBytes(), "A long n");
    EXPECT_EQ(controller->sentinels.load(), 1);
}

TEST_F(DevicePresets, AFailureAtTheFifthValuePutsTheFirstFourBack)
{
    LoadTwoChannel();
    manager->SetDeviceType(44804);
    parameters().SetParamValue(201, false, 0.1f);
    parameters().SetParamValue(207, std::string("old"), false);
    const std::string oldLabel = parameters().GetParamByName("Label").value.CopyBytes();
    controller->failingWrite = 5;
    controller->SetLoadingScreenHeld(true);
    Import(Header("SLPallis", "1", "1.2.0") +
           "Monitor\n0.9\nSwitch A\n0.5\nLabel\nnew\nTrim\n0.75\nSwitch B\n1\nMidi Channel\n1\n");
    EXPECT_EQ(
        controller->DeviceEvents(),
        (Lines{"Monitor=0.9", "wait 12", "Switch A=0.5", "wait 12", "Label='new'", "wait 12", "Trim=0.75",
               "wait 12", "Monitor=0.1", "Switch A=0", "Trim=0", "Label='" + oldLabel + "'", "wait 1000"}));
    EXPECT_FLOAT_EQ(Value("Monitor"), 0.1f);
    EXPECT_FLOAT_EQ(Value("Switch B"), 0.0f);
    EXPECT_EQ(parameters().GetParamByName("Label").value.CopyBytes(), oldLabel);
    EXPECT_TRUE(log.Contains("Unexpected error while importing presets from a file."));
    EXPECT_EQ(controller->sentinels.load(), 1);
    EXPECT_TRUE(SentinelReachedSender());
    EXPECT_FLOAT_EQ(Value("BASE_ImportingPreset"), 0.0f);
}

TEST_F(DevicePresets, AFileThatCannotBeOpenedShowsTheImportErrorAndHandsOverTheSentinel)
{
    LoadTwoChannel();
    manager->AsyncImportFrom(folder.Path("nowhere.slp"));
    Finish();
    EXPECT_EQ(controller->Events(), (Lines{"BASE_Show_Loading_Screen=0 gui",
                                           "BASE_ErrorPopupMessage='  Fail to import preset from file.' gui",
                                           "BASE_ShowErrorPopup=0 gui"}));
    EXPECT_EQ(controller->sentinels.load(), 1);
}

TEST_F(DevicePresets, ImportChooserStartsTheImportOnlyForAChosenFile)
{
    LoadTwoChannel();
    auto chooser = std::make_unique<AnsweringChooser>();
    AnsweringChooser& answers = *chooser;
    controller->SetFileChooser(std::move(chooser));
    controller->GetPresetFileManager().SetDeviceType(44802);

    controller->SetParamValueAndNotify(151, false, 0.0f);
    EXPECT_TRUE(answers.asked.empty());
    controller->SetParamValueAndNotify(151, false, 1.0f);
    EXPECT_EQ(answers.asked, Lines{"Import preset from file|/docs|*.slp"});
    EXPECT_FALSE(controller->IsLoadingScreenHeld());

    answers.answer = folder.Write("chosen.slp", Header("SLOctan", "1", "1.2.0"));
    controller->SetParamValueAndNotify(151, false, 1.0f);
    EXPECT_TRUE(controller->IsLoadingScreenHeld());
    controller->GetPresetFileManager().WaitForPendingTask();
    EXPECT_TRUE(SentinelReachedSender());
    EXPECT_EQ(controller->sentinels.load(), 1);
}

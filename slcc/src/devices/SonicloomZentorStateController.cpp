#include "slcc/src/devices/SonicloomZentorStateController.h"

#include "basictools/StandardFolders.h"
#include "devicelib/GenericUsbDevice.h"
#include "devicelib/SLSSDevice.h"
#include "jucecorvanelib/src/EncodeArgbPng.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IStateControllerOwner.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <cerrno>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <regex>
#include <thread>
#include <unistd.h>

namespace Corvane::SonicLoom::SlZentor
{
namespace
{
// The USB kind of the clock-source parameter.
constexpr std::int32_t kClockUsbType = 1;
constexpr std::uint8_t kSerialNumberField = 5;
constexpr std::uint8_t kGlobalsBlock = 3;

// The serial number field of the globals block: 8 words, the text's terminating zero included.
constexpr std::size_t kSerialFieldBytes = 16;

// The level meters in the order of the device's reply words.
std::vector<std::string> LevelMeterNames()
{
    std::vector<std::string> names;
    const auto family = [&names](const std::string& stem, int first, int last, const std::string& tail)
    {
        for (int n = first; n <= last; ++n)
            names.push_back(stem + std::to_string(n) + tail);
    };
    family("Input ", 0, 31, " Vu");
    family("Analog Output ", 0, 7, " Vu");
    names.insert(names.end(), {"Speakers Left Vu", "Speakers Right Vu", "Phones Left Vu", "Phones Right Vu"});
    family("ADAT Output ", 0, 15, " Vu");
    names.insert(names.end(), {"Mixer Output Main Vu L", "Mixer Output Main Vu R"});
    family("Mixer Aux Bus ", 0, 3, " Vu");
    names.insert(names.end(), {"Mixer Output Cue Vu L", "Mixer Output Cue Vu R"});
    family("Input ", 32, 63, " Vu");
    names.insert(names.end(), {"Loopback Left Vu", "Loopback Right Vu"});
    family("Immersive Channel ", 0, 15, " Vu");
    return names;
}
} // namespace

SonicloomZentorStateController::SonicloomZentorStateController(
    IStateControllerOwner& controller_, std::shared_ptr<SonicLoomLib::SLDevice> device_,
    USBParameterDescriptors& parameters_, Timing timing_)
    : GenericMultistateController(controller_, device_, parameters_, nullptr, std::chrono::seconds(5),
                                  timing_.now),
      timing(std::move(timing_)), midiLearnKinds{{"STRIP0", 0}, {"STRIP1", 1}, {"STRIP2", 2}, {"STRIP3", 3},
                                                 {"STRIP4", 4}, {"STRIP5", 5}, {"STRIP6", 6}, {"STRIP7", 7},
                                                 {"MASTER", 8}, {"CONFIG", 9}},
      midiLearnStripTargets{{"FADER", 0}, {"PAN", 1},  {"MUTE", 2}, {"SOLO", 3},
                            {"AUX1", 4},  {"AUX2", 5}, {"AUX3", 6}, {"AUX4", 7}},
      midiLearnMasterTargets{{"FADER", 0}, {"AUX1", 1}, {"AUX2", 2}, {"AUX3", 3}, {"AUX4", 4}},
      midiLearnConfigTargets{{"INCRBANK", 0}, {"DECRBANK", 1}}, levelMeterNames(LevelMeterNames())
{
    // The polls convert with their own copy of the clock parameter: the GUI thread replaces the
    // option texts of the shared one.
    for (const auto& [id, info] : parameters.GetDeviceParams())
        if (info.usbIds.type == kClockUsbType)
        {
            clockParameter = info;
            break;
        }
    parameters.GetSampleRateParameterInfo(kAudioInterface, kClockEntity, sampleRateParameter);
    if (!timing.sleep)
        timing.sleep = [](std::chrono::milliseconds wait) { std::this_thread::sleep_for(wait); };
    InitBehaviourTables();
    RegisterMainState();
    RegisterVolatiles();
    RegisterGlobals();
    RegisterNames();
    AddStateHandler(&volatiles);
    AddStateHandler(&mainState);
    AddStateHandler(&names);
    AddStateHandler(&globals);
    StartDevice();
}

SonicloomZentorStateController::~SonicloomZentorStateController()
{
    // The tasks use the handlers and tables destroyed below.
    StopTasks();
}

void SonicloomZentorStateController::ReadFullDeviceState()
{
    for (IStateHandler* handler : stateHandlers)
        ReadStateBlock(handler->GetStateId(), true);
}

void SonicloomZentorStateController::InitDeviceCustomPolling(const std::shared_ptr<SonicLoomLib::SLDevice>&)
{
    const auto add = [this](std::function<void()> task, std::chrono::milliseconds period) {
        taskWorker.Post(TaskWorker::Task{std::move(task), period.count(), 0});
    };
    add([this] { UpdateStates(); }, timing.updates);
    add([this] { PollSampleRate(); }, timing.sampleRate);
    add([this] { PollClockSource(); }, timing.clockSource);
    add([this] { PollClockSourceNames(); }, timing.clockNames);
    add([this] { PollLevelMeters(); }, timing.levelMeters);
}

// ---- hold-off ----

void SonicloomZentorStateController::MarkRecentlySet(int paramId)
{
    const auto until = timing.now() + timing.holdOff;
    std::lock_guard lock(recentlySetMutex);
    recentlySet[paramId] = until;
}

bool SonicloomZentorStateController::IsRecentlySet(int paramId) const
{
    const auto now = timing.now();
    std::lock_guard lock(recentlySetMutex);
    const auto found = recentlySet.find(paramId);
    return found != recentlySet.end() && now < found->second;
}

// ---- posts and stored values ----

void SonicloomZentorStateController::Post(std::uint32_t paramId, float value)
{
    controller.UpdateParamInGuiThread(paramId, value, {}, true);
}

void SonicloomZentorStateController::PostAndForward(std::uint32_t paramId, float value)
{
    controller.UpdateParamInGuiThread(paramId, value, {}, false);
}

void SonicloomZentorStateController::PostSync(std::uint32_t paramId, float value)
{
    controller.UpdateParamInGuiThreadSync(paramId, value, {}, false);
}

void SonicloomZentorStateController::PostText(std::uint32_t paramId, const std::string& text)
{
    controller.UpdateParamInGuiThread(paramId, text);
}

void SonicloomZentorStateController::PostTextSync(std::uint32_t paramId, const std::string& text)
{
    controller.UpdateParamInGuiThreadSync(paramId, text);
}

float SonicloomZentorStateController::StoredValue(std::uint32_t paramId) const
{
    const ParamValue& value = parameters.GetParamByIdTolerant(paramId).value;
    return value.GetType() == ParamValue::kType_Float ? value.GetFloat() : 0.0f;
}

float SonicloomZentorStateController::StoredValue(const std::string& name) const
{
    return StoredValue(IdOf(name));
}

std::string SonicloomZentorStateController::StoredText(std::uint32_t paramId) const
{
    const ParamValue& value = parameters.GetParamByIdTolerant(paramId).value;
    if (value.GetType() != ParamValue::kType_Data)
        return {};
    // Copied under the value's lock: the GUI thread may replace the text meanwhile.
    const std::string text = value.CopyBytes();
    return text.substr(0, text.find('\0'));
}

std::uint32_t SonicloomZentorStateController::IdOf(const std::string& name) const
{
    return parameters.GetParamByName(name).id;
}

float SonicloomZentorStateController::ScaledStoredValue(const std::string& name) const
{
    const SUSBParameterInfo& info = parameters.GetParamByName(name);
    return GetScaledParamValue(info, StoredValue(info.id));
}

// ---- operations the behaviours call ----

int SonicloomZentorStateController::GetFrontInputState(const std::string& forceName,
                                                       const std::string& detectName)
{
    const float force = StoredValue(forceName);
    if (force > 0.0f || std::isnan(force))
        return 0;
    return static_cast<int>(ScaledStoredValue(detectName));
}

void SonicloomZentorStateController::UpdateCurrentInputTypes()
{
    const int a = GetFrontInputState("ForceRearInput_0", "FrontInput0_Detect");
    const int b = GetFrontInputState("ForceRearInput_1", "FrontInput1_Detect");
    const SUSBParameterInfo& link = parameters.GetParamByName("CurrentInputLink_12");
    float base = 0.0f;
    if (a == b)
    {
        base = StoredValue(a == 1 ? "InputLinkFrontLine" : a == 2 ? "InputLinkFrontMic" : "InputLinkBack_0");
        if (a == 2 && StoredValue("Act48VFrontMic_0") != StoredValue("Act48VFrontMic_1"))
            Post(link.id, 1.0f);
        else
            Post(link.id, GetNormalizedParamValue(link, 2.0f * a + base));
    }
    else
        Post(link.id, 1.0f);
    const auto postType = [this](const char* name, float scaled)
    {
        const SUSBParameterInfo& info = parameters.GetParamByName(name);
        Post(info.id, GetNormalizedParamValue(info, scaled));
    };
    postType("CurrentInputType_0", 2.0f * a + base);
    postType("CurrentInputType_1", 2.0f * b + base);
    postType("CurrentInputType_23",
             static_cast<float>(GetFrontInputState("ForceRearInput_2", "FrontInput23_Detect")));
}

void SonicloomZentorStateController::ShowLoadingScreenFor(double seconds)
{
    const std::uint32_t screen = IdOf("BASE_Show_Loading_Screen");
    Post(screen, 1.0f);
    if (seconds > 0)
        timing.sleep(std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000.0)));
    Post(screen, 0.0f);
}

void SonicloomZentorStateController::AppendClockFrequency(const std::string& frequencyName, std::string& text)
{
    const SUSBParameterInfo& info = parameters.GetParamByName(frequencyName);
    const int index = static_cast<int>(GetScaledParamValue(info, StoredValue(info.id)));
    const std::string item =
        index >= 0 && static_cast<std::size_t>(index) < info.items.size() ? info.items[index] : std::string();
    const auto open = text.find('(');
    if (open != std::string::npos)
        text.erase(open);
    text += "(" + item + ")";
}

// ---- the model-specific set ----

bool SonicloomZentorStateController::SpecificInternalParamChanged(int paramId, float value, const Bytes& raw)
{
    // The handlers' block copies are shared with the poll thread: the base sends under the protocol lock.
    if (GenericMultistateController::SpecificInternalParamChanged(paramId, value, raw))
        return true;

    const auto id = static_cast<std::uint32_t>(paramId);
    const bool pressed = value == 1.0f;
    if (id == IdOf("Take Screenshot"))
    {
        if (pressed)
            TakeScreenshot();
        return true;
    }
    if (const std::uint32_t save1 = IdOf("Save1"); id >= save1 && id <= IdOf("Save8"))
    {
        if (pressed)
        {
            SaveDevicePreset(static_cast<std::uint16_t>(id - save1 + 1));
            ShowLoadingScreenFor(1.0);
        }
        return true;
    }
    if (id == IdOf("SaveCurrent"))
    {
        if (pressed)
        {
            // Slot 0 holds the factory settings: the current settings never go over it.
            const int slot = static_cast<int>(StoredValue("CurrentPreset"));
            if (slot < 1 || slot > 8)
            {
                WriteLog("state", ELogLevel::Warning, "SaveCurrent: no user preset is current (", slot, ")");
                return true;
            }
            SaveDevicePreset(static_cast<std::uint16_t>(slot));
            ShowLoadingScreenFor(1.0);
        }
        return true;
    }
    if (const std::uint32_t load0 = IdOf("Load0"); id >= load0 && id <= IdOf("Load8"))
    {
        if (pressed)
        {
            LoadDevicePreset(static_cast<std::uint16_t>(id - load0));
            ShowLoadingScreenFor(1.0);
        }
        return true;
    }
    if (id == IdOf("CurrentPresetName"))
    {
        CopyCurrentPresetName(paramId);
        return true;
    }
    const std::string name = parameters.GetParamByIdTolerant(id).name;
    if (name.find("MidiMixCtl") != std::string::npos)
    {
        ChangeMidiMixControl(name);
        return true;
    }
    if (name.find("MidiLearn_") != std::string::npos)
    {
        SelectMidiLearn(paramId, name, value, raw);
        return true;
    }
    if (name.find("MidiLearnEnable") != std::string::npos)
    {
        if (value == 0.0f)
        {
            const std::uint32_t learn = IdOf("MidiLearn");
            PostSync(learn, 0.0f);
            MarkRecentlySet(paramId);
            SpecificInternalParamChanged(static_cast<int>(learn), 0.0f, raw);
        }
        return true;
    }
    if (name.find("SN Edit Text") != std::string::npos)
    {
        WriteSerialNumber(raw);
        return true;
    }
    return false;
}

void SonicloomZentorStateController::WriteSerialNumber(const Bytes& raw)
{
    // The serial pairs the rack's two USB devices: only a text the user typed, that fits the field
    // with its zero and is printable, ever reaches the device. An imported preset never does.
    if (controller.IsLoadingScreenHeld())
    {
        WriteLog("state", ELogLevel::Warning, "Serial number text refused during a preset import");
        return;
    }
    std::string text(raw.begin(), raw.end());
    text = text.substr(0, text.find('\0'));
    const bool printable =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
    if (text.empty() || text.size() + 1 > kSerialFieldBytes || !printable)
    {
        WriteLog("state", ELogLevel::Warning, "Serial number text refused: it must be 1 to ",
                 kSerialFieldBytes - 1, " printable characters");
        return;
    }
    if (device.lock())
        SetDeviceString(kSerialNumberField, text, kGlobalsBlock);
}

} // namespace Corvane::SonicLoom::SlZentor

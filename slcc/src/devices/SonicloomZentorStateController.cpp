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
constexpr std::uint8_t kAudioInterface = 0;
constexpr std::uint8_t kClockEntity = 40;
// The USB kind of the clock-source parameter.
constexpr std::int32_t kClockUsbType = 1;
constexpr std::uint8_t kSerialNumberField = 5;
constexpr std::uint8_t kGlobalsBlock = 3;
// The serial number field of the globals block: 8 words, the text's terminating zero included.
constexpr std::size_t kSerialFieldBytes = 16;
constexpr std::uint16_t kLevelMeterBytes = 236;
constexpr float kLevelScale = 1.0f / 32767.0f;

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

bool Found(const SUSBParameterInfo& info)
{
    return !info.name.empty() && info.id != SUSBParameterInfo().id;
}

std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d-%H-%M-%S", &local);
    return text;
}

// Creates a new file for writing without following a link and without replacing anything: the
// name with "_1", "_2"... appended before the extension when it is taken. -1 when none could be made.
int CreateExclusive(const std::string& folder, const std::string& stem, const std::string& extension,
                    std::string& path)
{
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        path = folder + stem + (attempt == 0 ? std::string() : "_" + std::to_string(attempt)) + extension;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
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
    const auto* bytes = reinterpret_cast<const char*>(value.GetBytes());
    std::string text(bytes, value.GetByteSize());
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

// ---- poll tasks ----

void SonicloomZentorStateController::PollSampleRate()
{
    const auto dev = device.lock();
    if (!dev)
        return;
    const auto rate = static_cast<float>(dev->GetSampleRate());
    const SUSBParameterInfo& info = sampleRateParameter;
    if (lastSampleRate != 0.0f && lastSampleRate == rate)
        return;
    // A model without the parameter still gets its rate group (the post of an unknown id would
    // throw and end the polls).
    if (Found(info))
        Post(info.id, GetNormalizedParamValue(info, rate));
    lastSampleRate = rate;

    int group = -1;
    int firstHidden = 0;
    int firstStereoHidden = 0;
    if (rate == 44100.0f || rate == 48000.0f)
        group = 0;
    else if (rate == 88200.0f || rate == 96000.0f)
        group = 1, firstHidden = 24, firstStereoHidden = 12;
    else if (rate == 176400.0f || rate == 192000.0f)
        group = 2, firstHidden = 8, firstStereoHidden = 4;
    if (group < 0)
        return;
    const SUSBParameterInfo& groupInfo = parameters.GetParamByName("SampleRateGroup");
    Post(groupInfo.id, GetNormalizedParamValue(groupInfo, static_cast<float>(group)));
    if (group == 0)
        return;
    for (int n = firstHidden; n <= 31; ++n)
        Post(IdOf("MainMixChanShow_" + std::to_string(n)), 0.0f);
    for (int n = firstStereoHidden; n <= 15; ++n)
        Post(IdOf("MainMixChanStereoShow_" + std::to_string(n)), 0.0f);
}

const SUSBParameterInfo& SonicloomZentorStateController::ClockParameter() const
{
    if (!Found(clockParameter))
        WriteLog("parameters", ELogLevel::Warning, "Clock parameter not found.");
    return clockParameter;
}

void SonicloomZentorStateController::PollClockSource()
{
    const auto dev = device.lock();
    if (!dev)
        return;
    std::uint8_t index = 0;
    // A device that never answers must not hold the worker: the query gets the usual time-out.
    if (const auto audio = dev->GetAudioInterface().lock();
        !audio || audio->GetSelectedClock(kAudioInterface, kClockEntity, index,
                                          SonicLoomLib::GenericUsbDevice::kVendorTimeoutMs) != USB::Success)
        index = 0;
    const SUSBParameterInfo& clock = ClockParameter();
    if (lastClockSource == -1.0f || lastClockSource != static_cast<float>(index))
    {
        if (Found(clock))
            Post(clock.id, GetNormalizedParamValue(clock, index));
        lastClockSource = index;
        return;
    }
    // Without a clock parameter there is no user's choice to send.
    if (!Found(clock))
        return;
    // The user's choice lives in the shared parameter, which the GUI thread writes: it is read there.
    std::optional<float> stored;
    const std::uint32_t id = clock.id;
    controller.CallInGuiThreadSync([this, id, &stored] { stored = StoredValue(id); });
    if (!stored)
        return;
    const float selected = GetScaledParamValue(clock, *stored);
    if (selected != lastClockSource)
    {
        dev->SetClockSource(static_cast<std::uint8_t>(static_cast<int>(selected)));
        lastClockSource = selected;
    }
}

void SonicloomZentorStateController::PollClockSourceNames()
{
    const auto dev = device.lock();
    if (!dev)
        return;
    std::vector<std::string> sources = dev->GetClockSources();
    if (sources.empty())
        return;
    const SUSBParameterInfo& clock = ClockParameter();
    if (clock.id == 0 || !Found(clock))
        return;
    static const char* const frequencies[] = {"ClockFreqInternal", "ClockFreqADAT", "ClockFreqWCLK"};
    for (std::size_t i = 0; i < 3 && i < sources.size(); ++i)
        AppendClockFrequency(frequencies[i], sources[i]);
    // The shared list is replaced only when the device's list changed: the copy holds the last
    // list handed over (or the description's own at first).
    if (sources == clockParameter.items)
        return;
    // The polls' copy converts with the device's list too, or a choice would be read against
    // another number of sources than the GUI shows. Only the polls' thread touches the copy.
    clockParameter.items = sources;
    // The option texts are read by the widgets on the GUI thread: they are replaced there.
    const std::uint32_t id = clock.id;
    USBParameterDescriptors& set = parameters;
    controller.CallInGuiThread([&set, id, sources = std::move(sources)]
                               { set.GetParamById(id).items = sources; });
}

void SonicloomZentorStateController::PollLevelMeters()
{
    const auto rack = std::dynamic_pointer_cast<SonicLoomLib::SLSSDevice>(device.lock());
    if (!rack)
        return;
    std::vector<std::uint8_t> levels(kLevelMeterBytes, 0);
    if (!rack->ReadLevelMeters(levels.data(), kLevelMeterBytes))
        return;
    for (std::size_t i = 0; i < levelMeterNames.size(); ++i)
    {
        const auto word = static_cast<std::uint16_t>(levels[2 * i] | (levels[2 * i + 1] << 8));
        Post(IdOf(levelMeterNames[i]), static_cast<float>(word) * kLevelScale);
    }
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

// ---- presets and screenshots ----

void SonicloomZentorStateController::CopyCurrentPresetName(int changedId)
{
    const int slot = static_cast<int>(StoredValue("CurrentPreset"));
    if (slot < 1 || slot > 8)
        return;
    const std::uint32_t slotName = IdOf("PresetName" + std::to_string(slot));
    const std::string current = StoredText(IdOf("CurrentPresetName"));
    if (StoredText(slotName) == current)
        return;
    PostTextSync(slotName, current);
    MarkRecentlySet(changedId);
    // The slot's handler reads and writes its block, which the poll thread rewrites meanwhile.
    const auto lock = LockProtocol();
    for (IStateHandler* handler : stateHandlers)
        handler->OnParamChanged(static_cast<int>(slotName));
}

void SonicloomZentorStateController::TakeScreenshot()
{
    DeviceScreenshot shot;
    if (!ReceiveScreenshot(shot))
        return;
    const std::string png = JuceCorvaneLib::EncodeArgbPng(shot.width, shot.height, shot.pixels);

    std::string folder;
    if (!GetStandardFolderPath(StandardFolder::kDownloads, folder))
        return;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::string path;
    const int fd = CreateExclusive(folder, "slcc_screenshot_" + LocalTimeStamp(), ".png", path);
    if (fd < 0)
    {
        WriteLog("state", ELogLevel::Warning, "Cannot create the screenshot file in ", folder);
        return;
    }
    const bool written = WriteAll(fd, png.data(), png.size());
    ::close(fd);
    if (!written)
        WriteLog("state", ELogLevel::Warning, "Cannot write the screenshot file ", path);
}

// ---- MIDI mix control and MIDI learn ----

void SonicloomZentorStateController::ChangeMidiMixControl(const std::string& name)
{
    static const std::regex pattern("MidiMixCtl([a-zA-Z]+)_(.+)");
    std::smatch match;
    // A name of the family without a control suffix ("MidiMixCtlEnabled") names no control.
    if (!std::regex_search(name, match, pattern))
        return;
    const std::string suffix = match[2];
    const int channel = static_cast<int>(ScaledStoredValue("MidiMixCtlChannel_" + suffix));
    const int type = static_cast<int>(ScaledStoredValue("MidiMixCtlType_" + suffix));
    const int number = static_cast<int>(ScaledStoredValue("MidiMixCtlValue_" + suffix));
    const std::uint32_t control = IdOf("MIDIMIXCTL" + suffix);
    if (channel < 0 || channel > 15 || number < 0 || number > 127)
        return;
    const int code = type * 16384 + channel * 256 + number;
    if (code == static_cast<int>(StoredValue(control)))
        return;
    PostSync(control, static_cast<float>(code));
    CheckMidiMixControl(control, code, static_cast<int>(StoredValue("MidiMixCtlChannelsPerBank")), false);
    SpecificInternalParamChanged(static_cast<int>(control), static_cast<float>(code), {});
    MarkRecentlySet(static_cast<int>(control));
}

void SonicloomZentorStateController::CheckMidiMixControl(std::uint32_t control, int code, int channelsPerBank,
                                                         bool force)
{
    static const std::regex suffixPattern("MIDIMIXCTL(.*)");
    static const std::regex stripPattern("MIDIMIXCTLSTRIP.+_([0-9]+)");
    const auto warning = [this](std::uint32_t x)
    {
        const std::string name = parameters.GetParamByIdTolerant(x).name;
        std::smatch match;
        std::regex_search(name, match, suffixPattern);
        return IdOf("MidiMixCtlWarning_" + std::string(match.size() > 1 ? match[1].str() : ""));
    };
    const auto strip = [this](std::uint32_t x)
    {
        const std::string name = parameters.GetParamByIdTolerant(x).name;
        std::smatch match;
        return std::regex_search(name, match, stripPattern) ? std::stoi(match[1].str()) : 0;
    };
    const float perBank = StoredValue("MidiMixCtlChannelsPerBank");

    std::vector<std::pair<std::uint32_t, float>> posts;
    bool show = false;
    {
        std::lock_guard lock(midiMixMutex);
        const int old = midiMixCodes[control];
        if (code == old && !force)
            return;
        const int stripC = strip(control);
        std::vector<std::uint32_t> a;
        std::vector<std::uint32_t> b;
        for (const auto& [x, codeX] : midiMixCodes)
        {
            if (x == control)
                continue;
            const int stripX = strip(x);
            if (codeX == old && (old & 0x8000) == 0 &&
                (perBank == static_cast<float>(channelsPerBank) ||
                 (perBank > static_cast<float>(stripX) && perBank > static_cast<float>(stripC))))
                a.push_back(x);
            if (codeX == code && (code & 0x8000) == 0 && stripX < channelsPerBank && stripC < channelsPerBank)
                b.push_back(x);
        }
        midiMixCodes[control] = code;
        if (a.size() > b.size())
        {
            midiMixConflicts = std::max(0, midiMixConflicts - 1);
            if (b.empty())
            {
                if (a.size() == 1)
                    posts.emplace_back(warning(a[0]), 0.0f);
                posts.emplace_back(warning(control), 0.0f);
            }
            else if (b.size() == 1)
                posts.emplace_back(warning(b[0]), 1.0f);
        }
        else if (a.size() < b.size())
        {
            ++midiMixConflicts;
            if (a.empty())
            {
                for (std::uint32_t x : b)
                    posts.emplace_back(warning(x), 1.0f);
                posts.emplace_back(warning(control), 1.0f);
            }
            else if (a.size() == 1)
                posts.emplace_back(warning(a[0]), 0.0f);
        }
        else if (!a.empty())
        {
            if (a.size() == 1)
                posts.emplace_back(warning(a[0]), 0.0f);
            for (std::uint32_t x : b)
                posts.emplace_back(warning(x), 1.0f);
            posts.emplace_back(warning(control), 1.0f);
        }
        show = midiMixConflicts > 0;
    }
    for (const auto& [id, value] : posts)
        Post(id, value);
    Post(IdOf("ShowMidiMixCtlWarning"), show ? 1.0f : 0.0f);
}

const std::unordered_map<std::string, int>& SonicloomZentorStateController::MidiLearnTargets(int kind) const
{
    return kind == 8 ? midiLearnMasterTargets : kind == 9 ? midiLearnConfigTargets : midiLearnStripTargets;
}

void SonicloomZentorStateController::SelectMidiLearn(int paramId, const std::string& name, float value,
                                                     const Bytes& raw)
{
    static const std::regex pattern("MidiLearn_(.+)");
    std::smatch match;
    if (!std::regex_search(name, match, pattern))
        return;
    const std::string suffix = match[1];
    int kind = 15;
    for (const auto& [key, number] : midiLearnKinds)
        if (suffix.find(key) != std::string::npos)
        {
            kind = number;
            break;
        }
    int target = 15;
    for (const auto& [key, number] : MidiLearnTargets(kind))
        if (suffix.find(key) != std::string::npos)
        {
            target = number;
            break;
        }
    const int word = kind * 16 + target + static_cast<int>(value) * 256;
    const std::uint32_t learn = IdOf("MidiLearn");
    if (word == static_cast<int>(StoredValue(learn)))
        return;
    PostSync(learn, static_cast<float>(word));
    MarkRecentlySet(paramId);
    SpecificInternalParamChanged(static_cast<int>(learn), static_cast<float>(word), raw);
}

void SonicloomZentorStateController::UpdateMidiLearnState(float word)
{
    const int w = static_cast<int>(word);
    const int target = w & 15;
    const int kind = (w >> 4) & 15;
    const float learn = static_cast<float>((w >> 8) & 1);
    std::uint32_t match = 0;
    bool matched = false;
    for (const auto& [kindName, kindNumber] : midiLearnKinds)
        for (const auto& [targetName, targetNumber] : MidiLearnTargets(kindNumber))
        {
            const std::uint32_t id = IdOf("MidiLearn_" + kindName + "_" + targetName);
            if (kindNumber == kind && targetNumber == target)
            {
                match = id;
                matched = true;
            }
            else if (StoredValue(id) == 1.0f)
                Post(id, 0.0f);
        }
    const int learnId = static_cast<int>(IdOf("MidiLearn"));
    if (matched && StoredValue(match) != learn && !IsRecentlySet(static_cast<int>(match)))
    {
        PostSync(match, learn);
        MarkRecentlySet(learnId);
        SpecificInternalParamChanged(static_cast<int>(match), learn, {});
    }
    const std::uint32_t enable = IdOf("MidiLearnEnable");
    if (learn == 1.0f && StoredValue(enable) != 1.0f && !IsRecentlySet(static_cast<int>(enable)))
    {
        PostSync(enable, 1.0f);
        MarkRecentlySet(learnId);
        SpecificInternalParamChanged(static_cast<int>(enable), 1.0f, {});
    }
}

} // namespace Corvane::SonicLoom::SlZentor

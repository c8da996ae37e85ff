#include "slcc/src/Controller/PresetFileManager.h"

#include "basictools/AtomicFile.h"
#include "logging/Log.h"
#include "slcc/src/Controller/IMainView.h"
#include "slcc/src/Controller/PresetFileFormat.h"
#include "slcc/src/Controller/SonicloomController.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace Corvane::SonicLoom
{

namespace
{
constexpr char kExportFailed[] = "Fail to export preset to file.";
constexpr char kImportFailed[] = "Fail to import preset from file.";
constexpr char kConfigWindow[] = "Import Config Window";
constexpr char kRack[] = "SLZentor";
constexpr char kTwoChannel[] = "RA2";

struct Model
{
    std::uint16_t productId;
    const char* text;
    std::int32_t valueDelay;
    std::int32_t sampleRateDelay;
    std::int32_t clockDelay;
};

constexpr Model kModels[] = {
    {44802, kTwoChannel, 60, 2000, 6000}, {44804, "SLPallis", 12, 900, 1200},
    {44814, "SLOctan", 12, 900, 1200},    {44832, kRack, 7, 600, 1000},
    {44833, kRack, 7, 600, 1000},
};

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::vector<std::string> Parts(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos)
            return parts;
        start = dot + 1;
    }
}

// Negative when firmware `a` is older than `b`: dotted parts compared as numbers where both are
// numbers (so 1.10.0 is newer than 1.9.0), byte by byte otherwise; a missing part counts as 0.
int CompareFirmware(const std::string& a, const std::string& b)
{
    const std::vector<std::string> left = Parts(a);
    const std::vector<std::string> right = Parts(b);
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i)
    {
        std::string x = i < left.size() ? left[i] : "0";
        std::string y = i < right.size() ? right[i] : "0";
        if (AllDigits(x) && AllDigits(y))
        {
            x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
            y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
            if (x.size() != y.size())
                return x.size() < y.size() ? -1 : 1;
        }
        if (const int order = x.compare(y); order != 0)
            return order;
    }
    return 0;
}
} // namespace

PresetFileManager::PresetFileManager(SonicloomController& owner, Sleep wait)
    : controller(owner), sleep(std::move(wait))
{
    if (!sleep)
        sleep = [](std::chrono::milliseconds period) { std::this_thread::sleep_for(period); };
}

PresetFileManager::~PresetFileManager()
{
    WaitForPendingTask();
}

void PresetFileManager::SetDeviceType(std::uint32_t productId)
{
    deviceType = "???";
    for (const Model& model : kModels)
    {
        if (model.productId != static_cast<std::uint16_t>(productId))
            continue;
        deviceType = model.text;
        valueDelay = model.valueDelay;
        sampleRateDelay = model.sampleRateDelay;
        clockDelay = model.clockDelay;
        return;
    }
}

void PresetFileManager::AsyncImportFrom(const std::string& path)
{
    DoAsync([this, path] { ImportFrom(path); }, path);
}

void PresetFileManager::AsyncExportTo(const std::string& path)
{
    DoAsync([this, path] { ExportTo(path); }, path);
}

void PresetFileManager::DoAsync(std::function<void()> task, const std::string& path)
{
    const std::uint32_t loadingId =
        controller.GetParameterDescriptors().GetParamByName("BASE_Show_Loading_Screen").id;
    WaitForPendingTask();
    const USBParameterDescriptors& parameters = controller.GetParameterDescriptors();
    deviceParams = parameters.GetDeviceParams();
    baseParams = parameters.GetBaseParams();
    device = controller.GetCurrentDevice();
    model = TaskModel{deviceType, valueDelay, sampleRateDelay, clockDelay};
    WriteLog("preset", ELogLevel::Info, "Preset file task for ", path);
    pending = std::async(std::launch::async,
                         [this, loadingId, work = std::move(task)]
                         {
                             try
                             {
                                 work();
                             }
                             catch (const std::exception& e)
                             {
                                 SetInGui(loadingId, 0.0f, {}, true);
                                 SetInGui(BaseId("BASE_ErrorPopupMessage"), 0.0f,
                                          std::string("  ") + e.what(), true);
                                 SetInGui(BaseId("BASE_ShowErrorPopup"), 0.0f, {}, true);
                                 return;
                             }
                             sleep(std::chrono::seconds(1));
                             SetInGui(loadingId, 0.0f, {}, true);
                         });
}

void PresetFileManager::WaitForPendingTask()
{
    if (pending.valid())
        pending.wait();
}

void PresetFileManager::ExportTo(const std::string& path)
{
    std::string content;
    try
    {
        const SUSBParameterInfo* firmware = FindDeviceParam("Firmware Version");
        content = PresetFileFormat::DeviceHeaderText(
            model.deviceType, device.serial,
            firmware ? PresetFileFormat::UpToFirstZero(firmware->value.CopyBytes()) : std::string());
        for (const bool first : {true, false})
            for (const auto& entry : deviceParams)
            {
                const SUSBParameterInfo& parameter = entry.second;
                if (PresetFileFormat::InDevicePresets(parameter) &&
                    PresetFileFormat::FirstInDevicePresets(parameter) == first &&
                    parameter.name.compare(0, 5, "BASE_") != 0)
                    PresetFileFormat::AppendPair(content, parameter);
            }
    }
    catch (const std::exception& e)
    {
        WriteLog("preset", ELogLevel::Error, "Preset export failed: ", e.what());
        throw std::runtime_error(kExportFailed);
    }
    if (!WriteFileAtomically(path, content))
    {
        WriteLog("preset", ELogLevel::Error, "Preset export could not write ", path);
        throw std::runtime_error(kExportFailed);
    }
}

void PresetFileManager::ImportFrom(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
    {
        HandOverSentinel();
        throw std::runtime_error(kImportFailed);
    }
    deferredClock.reset();
    std::optional<std::uint32_t> errorId;
    std::optional<Rejection> rejection;
    try
    {
        errorId = BaseId("BASE_ImportError");
        PostToView([](IMainView& view) { view.CloseComponent(kConfigWindow); });
        rejection = CheckHeader(in);
    }
    catch (const std::exception& e)
    {
        // Nothing is applied unchecked: the file is refused as unreadable.
        WriteLog("preset", ELogLevel::Error, "Unexpected error while parsing the preset file header.. ",
                 e.what());
        rejection = Rejection{"The header of the selected file is not readable.", ""};
    }
    if (rejection)
    {
        Reject(*rejection, errorId);
        HandOverSentinel();
        return;
    }

    std::uint32_t importingId = 0;
    std::uint32_t loadingId = 0;
    const ParamTable backup = deviceParams;
    try
    {
        importingId = BaseId("BASE_ImportingPreset");
        loadingId = BaseId("BASE_Show_Loading_Screen");
    }
    catch (...)
    {
        HandOverSentinel();
        throw;
    }
    try
    {
        SetInGui(loadingId, 1.0f, {}, true);
        SetInGui(importingId, 1.0f, {}, true);
        PostToView([](IMainView& view) { view.CloseComponent(kConfigWindow); });
        ApplyValues(in);
        if (model.deviceType == kRack)
            Wait(1000);
    }
    catch (const std::exception& e)
    {
        WriteLog("preset", ELogLevel::Error, "Unexpected error while importing presets from a file. ",
                 e.what());
        try
        {
            RestoreParameters(backup);
        }
        catch (const std::exception& restoreError)
        {
            WriteLog("preset", ELogLevel::Error, "Fail to restore presets after a failed import. ",
                     restoreError.what());
        }
    }
    HandOverSentinel();
    SetInGui(importingId, 0.0f, {}, true);
}

std::optional<PresetFileManager::Rejection> PresetFileManager::CheckHeader(std::istream& in)
{
    PresetFileFormat::DeviceHeader header;
    try
    {
        header = PresetFileFormat::ReadDeviceHeader(in);
        fileDeviceType = header.deviceType;
        filePresetVersion = header.presetVersion;
        fileFirmware = header.firmware;
    }
    catch (const std::runtime_error& e)
    {
        WriteLog("SonicLoomPresetFileManager", ELogLevel::Warning, "Failed to read the header: ", e.what());
        header.complete = false;
    }
    if (!header.complete)
        return Rejection{"The header of the selected file is not readable.", ""};
    if (fileDeviceType != model.deviceType)
        return Rejection{"The selected file does not match your current device.",
                         "The selected file is for " + fileDeviceType +
                             ", but your current connected device is " + model.deviceType + "."};
    const SUSBParameterInfo* firmware = FindDeviceParam("Firmware Version");
    if (!firmware)
        throw std::out_of_range("no parameter with name Firmware Version");
    const std::string deviceFirmware = PresetFileFormat::UpToFirstZero(firmware->value.CopyBytes());
    if (fileFirmware == deviceFirmware)
    {
        if (filePresetVersion >= 2)
            return Rejection{"Please update the SLCC software to the latest version.",
                             "The selected file requires SLCC Preset Import v" +
                                 std::to_string(filePresetVersion) + ", but your current version is v" +
                                 std::to_string(PresetFileFormat::kPresetVersion) + "."};
        return std::nullopt;
    }
    if (!deviceFirmware.empty() &&
        (fileFirmware == "???" || CompareFirmware(deviceFirmware, fileFirmware) < 0))
        return Rejection{"Please update your device firmware first.",
                         "The selected file requires firmware v" + fileFirmware +
                             ", but your device is currently running v" + deviceFirmware + "."};
    return std::nullopt;
}

void PresetFileManager::Reject(const Rejection& rejection, std::optional<std::uint32_t> errorId)
{
    WriteLog("preset", ELogLevel::Warning, "Preset import refused: ", rejection.message);
    PostToView([text = rejection.message](IMainView& view)
               { view.SetComponentText("Import Error Message", text); });
    PostToView([text = rejection.subMessage](IMainView& view)
               { view.SetComponentText("Import Error SubMessage", text); });
    if (errorId)
        SetInGui(*errorId, 1.0f, {}, false);
}

void PresetFileManager::ApplyValues(std::istream& in)
{
    PresetFileFormat::ReadTablePairs(
        in, deviceParams,
        [&](SUSBParameterInfo& parameter, const std::string& line)
        {
            if (!PresetFileFormat::InDevicePresets(parameter))
                return;
            const std::uint64_t flags = parameter.flags;
            if ((flags & SUSBParameterInfo::kFlagOptionalOnAudioImport) != 0)
            {
                if (BaseValue("BASE_ImportAudio") != 1.0f)
                    return;
            }
            else if ((flags & SUSBParameterInfo::kFlagOptionalOnMidiImport) != 0)
            {
                if (BaseValue("BASE_ImportMidi") != 1.0f)
                    return;
            }
            else if ((flags & SUSBParameterInfo::kFlagOptionalOnClockImport) != 0)
            {
                if (BaseValue("BASE_ImportClock") != 1.0f)
                    return;
            }
            if (parameter.value.GetType() == ParamValue::kType_Float)
            {
                const std::optional<float> value = PresetFileFormat::ParseNumber(line);
                if (!value)
                {
                    WriteLog("preset", ELogLevel::Warning,
                             "Fail to read float value of param with id=", parameter.id, ".");
                    return;
                }
                ApplyNumber(parameter, *value);
                return;
            }
            const std::string text = PresetFileFormat::CutToSize(parameter, line);
            // Stored texts are padded to their size: compared as texts.
            if (text != PresetFileFormat::UpToFirstZero(parameter.value.CopyBytes()) ||
                PresetFileFormat::AlwaysApplied(parameter))
            {
                SetInGui(parameter.id, 0.0f, text, false);
                parameter.value.SetBytes(text.data(), text.size());
                Wait(model.valueDelay);
            }
        });
}

void PresetFileManager::ApplyNumber(SUSBParameterInfo& parameter, float value)
{
    if (parameter.name == "Sample Rate")
    {
        ApplyImportedValue(parameter.id, parameter, value);
        Wait(model.sampleRateDelay);
    }
    else if (parameter.name == "Clock Source")
    {
        // The two-channel model follows a new clock source only once its digital input is set.
        if (model.deviceType == kTwoChannel)
        {
            deferredClock = DeferredClock{parameter.id, value};
            return;
        }
        ApplyImportedValue(parameter.id, parameter, value);
        Wait(model.clockDelay);
    }
    else if (parameter.name == "Digital In")
    {
        ApplyImportedValue(parameter.id, parameter, value);
        Wait(model.clockDelay);
        if (deferredClock)
        {
            ApplyImportedValue(deferredClock->id, deviceParams.at(deferredClock->id), deferredClock->value);
            if (model.clockDelay >= 3)
                Wait(model.clockDelay / 3);
        }
    }
    else if (std::fabs(value - parameter.value.GetFloat()) > 0.00001f ||
             PresetFileFormat::AlwaysApplied(parameter))
    {
        ApplyImportedValue(parameter.id, parameter, value);
        Wait(model.valueDelay);
    }
}

void PresetFileManager::ApplyImportedValue(std::uint32_t id, SUSBParameterInfo& parameter, float value)
{
    if (model.deviceType == kTwoChannel && (id == 202 || id == 204 || id == 210))
    {
        // Three-position switches of that model only step forward, one position per write.
        long steps = std::lround(2.0f * (value - parameter.value.GetFloat()));
        if (steps < 0)
            steps += 3;
        for (long step = 0; step < steps; ++step)
        {
            SetInGui(id, 0.5f, {}, false);
            Wait(500);
        }
    }
    else
    {
        SetInGui(id, value, {}, false);
    }
    parameter.value.SetData(&value, ParamValue::kType_Float, sizeof value);
}

void PresetFileManager::RestoreParameters(const ParamTable& backup)
{
    for (const auto& entry : backup)
    {
        const SUSBParameterInfo& saved = entry.second;
        if (!PresetFileFormat::InDevicePresets(saved))
            continue;
        SUSBParameterInfo& current = deviceParams.at(entry.first);
        if (saved.value.GetType() == ParamValue::kType_Float)
        {
            const float value = saved.value.GetFloat();
            if (value < current.value.GetFloat() || value > current.value.GetFloat())
            {
                SetInGui(entry.first, value, {}, false);
                current.value.SetData(&value, ParamValue::kType_Float, sizeof value);
            }
            continue;
        }
        const std::string bytes = saved.value.CopyBytes();
        if (bytes != current.value.CopyBytes())
        {
            SetInGui(entry.first, 0.0f, bytes, false);
            current.value.SetBytes(bytes.data(), bytes.size());
        }
    }
}

void PresetFileManager::HandOverSentinel()
{
    for (const auto& entry : baseParams)
        if (entry.second.name == "BASE_ImportFromFileSentinel")
        {
            controller.OnParamValueChanged(entry.first, {}, false, 1.0f);
            return;
        }
}

void PresetFileManager::Wait(std::int32_t milliseconds)
{
    if (milliseconds > 0)
        sleep(std::chrono::milliseconds(milliseconds));
}

void PresetFileManager::SetInGui(std::uint32_t id, float value, const std::string& bytes, bool displayOnly)
{
    controller.UpdateParamInGuiThread(id, value, SonicloomController::Bytes(bytes.begin(), bytes.end()),
                                      displayOnly);
}

std::uint32_t PresetFileManager::BaseId(const std::string& name) const
{
    for (const auto& entry : baseParams)
        if (entry.second.name == name)
            return entry.first;
    throw std::out_of_range("no parameter with name " + name);
}

float PresetFileManager::BaseValue(const std::string& name) const
{
    return baseParams.at(BaseId(name)).value.GetFloat();
}

SUSBParameterInfo* PresetFileManager::FindDeviceParam(const std::string& name)
{
    for (auto& entry : deviceParams)
        if (entry.second.name == name)
            return &entry.second;
    return nullptr;
}

void PresetFileManager::PostToView(std::function<void(IMainView&)> work)
{
    SonicloomController& owner = controller;
    controller.CallInGuiThread(
        [&owner, work = std::move(work)]
        {
            if (IMainView* view = owner.GetMainView())
                work(*view);
        });
}

} // namespace Corvane::SonicLoom

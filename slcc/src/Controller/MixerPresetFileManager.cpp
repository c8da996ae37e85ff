#include "slcc/src/Controller/MixerPresetFileManager.h"

#include "basictools/AtomicFile.h"
#include "logging/Log.h"
#include "slcc/src/Controller/PresetFileFormat.h"
#include "slcc/src/Controller/SonicloomController.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <unordered_map>

namespace Corvane::SonicLoom
{

namespace
{
constexpr char kImportFailed[] = "Fail to import preset from file.";
constexpr char kExportFailed[] = "Fail to export preset to file.";

bool IsNumber(const SUSBParameterInfo& parameter)
{
    return parameter.value.GetType() == ParamValue::kType_Float;
}
} // namespace

MixerPresetFileManager::MixerPresetFileManager(SonicloomController& owner) : controller(owner) {}

void MixerPresetFileManager::ResetToDefaults()
{
    const USBParameterDescriptors::ParamTable& table = controller.GetParameterDescriptors().GetDeviceParams();
    for (const auto& entry : table)
    {
        const SUSBParameterInfo& parameter = entry.second;
        if (!PresetFileFormat::InMixerPresets(parameter))
            continue;
        if (IsNumber(parameter))
        {
            const float current = parameter.value.GetFloat();
            const float wanted = parameter.defaultNormValue;
            // A value that is not a number counts as equal.
            if (!std::isnan(current) && !std::isnan(wanted) && current != wanted)
                Set(entry.first, wanted, {});
            continue;
        }
        // Texts are compared as texts: stored values are padded to their size, defaults are not.
        const std::string wanted = parameter.defaultValue.CopyBytes();
        if (PresetFileFormat::UpToFirstZero(wanted) !=
            PresetFileFormat::UpToFirstZero(parameter.value.CopyBytes()))
            Set(entry.first, 0.0f, wanted);
    }
}

void MixerPresetFileManager::ImportMixerPreset(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        throw std::runtime_error(kImportFailed);
    const USBParameterDescriptors::ParamTable& table = controller.GetParameterDescriptors().GetDeviceParams();
    const USBParameterDescriptors::ParamTable backup = table;
    bool broken = false;
    if (const auto version = PresetFileFormat::ReadMixerVersion(in, broken))
        WriteLog("preset", ELogLevel::Info, "Preset file version number: ", *version);
    else
        WriteLog("preset", ELogLevel::Warning, "Failed to read preset file version number");
    try
    {
        // A version line that broke off before the end leaves nothing readable behind it.
        if (broken)
            throw std::runtime_error("unreadable version line");
        PresetFileFormat::ReadTablePairs(
            in, table,
            [&](const SUSBParameterInfo& parameter, const std::string& line)
            {
                if (!PresetFileFormat::InMixerPresets(parameter))
                    return;
                if (IsNumber(parameter))
                {
                    const auto value = PresetFileFormat::ParseNumber(line);
                    if (!value)
                    {
                        WriteLog("preset", ELogLevel::Warning,
                                 "Fail to read float value of param with id=", parameter.id, ".");
                        return;
                    }
                    if (*value != parameter.value.GetFloat())
                        Set(parameter.id, *value, {});
                    return;
                }
                const std::string text = PresetFileFormat::CutToSize(parameter, line);
                if (text != PresetFileFormat::UpToFirstZero(parameter.value.CopyBytes()))
                    Set(parameter.id, 0.0f, text);
            });
    }
    catch (const std::exception& e)
    {
        WriteLog("preset", ELogLevel::Error, "Mixer preset import failed: ", e.what());
        try
        {
            RestoreParameters(backup);
        }
        catch (const std::exception&)
        {
            WriteLog("preset", ELogLevel::Error, "Fail to restore presets after a failed import.");
        }
        throw std::runtime_error(kImportFailed);
    }
}

void MixerPresetFileManager::ExportMixerPreset(const std::string& path)
{
    std::string content;
    try
    {
        content = PresetFileFormat::MixerHeaderText();
        for (const auto& entry : controller.GetParameterDescriptors().GetDeviceParams())
            if (PresetFileFormat::InMixerPresets(entry.second))
                PresetFileFormat::AppendPair(content, entry.second);
    }
    catch (const std::exception& e)
    {
        WriteLog("preset", ELogLevel::Error, "Mixer preset export failed: ", e.what());
        throw std::runtime_error(kExportFailed);
    }
    if (!WriteFileAtomically(path, content))
        throw std::runtime_error(kExportFailed);
}

void MixerPresetFileManager::RestoreParameters(const USBParameterDescriptors::ParamTable& backup)
{
    const USBParameterDescriptors& parameters = controller.GetParameterDescriptors();
    for (const auto& entry : backup)
    {
        const SUSBParameterInfo& saved = entry.second;
        if (!PresetFileFormat::InMixerPresets(saved))
            continue;
        const SUSBParameterInfo& current = parameters.GetParamById(entry.first);
        if (IsNumber(saved))
        {
            const float value = saved.value.GetFloat();
            if (value < current.value.GetFloat() || value > current.value.GetFloat())
                Set(entry.first, value, {});
            continue;
        }
        const std::string bytes = saved.value.CopyBytes();
        if (bytes != current.value.CopyBytes())
            Set(entry.first, 0.0f, bytes);
    }
}

void MixerPresetFileManager::Set(std::uint32_t id, float value, const std::string& bytes)
{
    controller.UpdateParamInGuiThread(id, value, SonicloomController::Bytes(bytes.begin(), bytes.end()),
                                      false);
}

} // namespace Corvane::SonicLoom

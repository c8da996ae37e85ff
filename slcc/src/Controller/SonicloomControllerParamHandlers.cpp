// The controller's handlers of the parameters that steer the application rather than the device:
// the base parameters of "param_base.xml" and the device description's internal GUI parameters.
#include "slcc/src/Controller/SonicloomController.h"

#include "localization/src/RuntimeTextTranslation.h"
#include "logging/Log.h"
#include "slcc/src/Controller/PresetFileFormat.h"
#include "slcc/src/Controller/PresetFileManager.h"

#include <algorithm>
#include <string>

namespace Corvane::SonicLoom
{

void SonicloomController::OnBaseParamChanged(std::uint32_t id, float value)
{
    const SUSBParameterInfo info = parameters.GetParamById(id);
    if (info.name == "BASE_Size")
    {
        if (!mainView)
            return;
        const std::vector<std::string> sizes = mainView->GetGuiSizeNames();
        if (value > 1.0f || value < 0.0f)
            value = 0.0f;
        // With no size offered there is nothing to pick; the value is kept all the same.
        if (!sizes.empty())
        {
            const std::string& wanted = sizes[static_cast<std::size_t>(static_cast<float>(sizes.size() - 1) * value)];
            if (wanted != mainView->GetCurrentGuiSizeName())
                mainView->SelectGuiSize(wanted);
        }
        StoreParamPreference(info, std::to_string(value));
    }
    else if (info.name == "BASE_Device Selection")
    {
        OnDeviceSelectionChanged(value);
    }
    else if (info.name == "BASE_UpdatesEnabled" || info.SavedInGlobalPreferences())
    {
        StoreParamPreference(info, std::to_string(value));
    }
    else
    {
        WriteLog("parameters", ELogLevel::Error, "Unknown base parameter ", info.name, " (id ", id, ")");
    }
}

void SonicloomController::OnGuiParamChanged(const SUSBParameterInfo& info, const std::string&, float value)
{
    if (info.name == "LaunchImport")
    {
        if (info.value.GetFloat() != 1.0f)
            return;
        const std::string title = RuntimeTextTranslation::GetTranslation("Import preset from file", 23);
        const std::optional<std::string> file =
            fileChooser->ChooseFileToOpen(title, fileChooser->GetDocumentsFolder(),
                                          std::string("*.") + PresetFileFormat::kDevicePresetExtension);
        if (!file)
            return;
        SetLoadingScreenHeld(true);
        presetFiles->AsyncImportFrom(*file);
    }
    else if (info.name == "Skin" && mainView)
    {
        const auto count = static_cast<int>(info.items.size());
        const int index = std::max(0, std::min(count - 1, static_cast<int>(static_cast<float>(count) * value)));
        // An empty item list throws std::out_of_range to the change reaction: no skin changes.
        mainView->SwitchSkin(info.items.at(static_cast<std::size_t>(index)));
    }
}

void SonicloomController::FirmwareUpgradeOrUpload(bool upgrade, const std::string&, const std::string&)
{
    WriteLog("parameters", ELogLevel::Error, "Firmware ", upgrade ? "upgrade" : "upload",
             " is not available in this build");
}

} // namespace Corvane::SonicLoom

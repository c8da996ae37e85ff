// The controller's preference operations: global entries and those of the current device, over the
// store the base owns. The store guards its own entries; no controller lock is held while it reads
// or writes the file.
#include "slcc/src/Controller/SonicloomController.h"

namespace Corvane::SonicLoom
{
namespace
{
std::string DeviceKey(const IPreferences& store, const USBParameterDescriptors& parameters,
                      const USB::UniqueDeviceIdentifier& device)
{
    if (!device.serial.empty() && store.IsValidText(device.serial))
        return device.serial;
    return parameters.GetParamFolderName();
}
} // namespace

std::string SonicloomController::GetDevicePreferenceKey() const
{
    return DeviceKey(*preferences, parameters, GetCurrentDevice());
}

// Reading and removing use the same key as writing: with an open device whose serial number is
// empty (or not valid text for the store) an entry is then found where it was written.
std::string SonicloomController::GetPreference(const std::string& name, bool forDevice) const
{
    return preferences->Find(name,
                             forDevice ? std::optional<std::string>(GetDevicePreferenceKey()) : std::nullopt);
}

void SonicloomController::SetPreference(const std::string& name, const std::string& value, bool forDevice)
{
    preferences->SetPref(name, value,
                         forDevice ? std::optional<std::string>(GetDevicePreferenceKey()) : std::nullopt);
    preferences->Save();
}

void SonicloomController::RemovePreference(const std::string& name, bool forDevice)
{
    LoadPreferences();
    preferences->RemovePref(name,
                            forDevice ? std::optional<std::string>(GetDevicePreferenceKey()) : std::nullopt);
}

void SonicloomController::StoreParamPreference(const SUSBParameterInfo& description,
                                               const std::string& valueText)
{
    if (description.SavedInGlobalPreferences())
    {
        preferences->SetPref(description.name, valueText);
    }
    else if (description.SavedInDevicePreferences())
    {
        // One copy: the device may change on another thread meanwhile.
        const USB::UniqueDeviceIdentifier device = GetCurrentDevice();
        if (device.uid.empty())
            return; // no device open
        preferences->SetPref(description.name, valueText, DeviceKey(*preferences, parameters, device));
    }
    else
    {
        return;
    }
    preferences->Save();
}

} // namespace Corvane::SonicLoom

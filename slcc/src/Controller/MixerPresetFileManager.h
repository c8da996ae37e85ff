#pragma once

#include "slcc/src/Controller/USBParameterDescriptors.h"

#include <string>

namespace Corvane::SonicLoom
{

class SonicloomController;

// Reads, writes and resets the software mixer's settings as mixer preset files (".pbp"): the
// parameters marked for mixer presets, as name and value lines after a version line. Runs on the
// caller's thread (the GUI thread); every change goes through the controller to the device.
class MixerPresetFileManager
{
public:
    explicit MixerPresetFileManager(SonicloomController& controller);

    // Sets every mixer preset parameter that differs from its default back to it.
    void ResetToDefaults();
    // Applies the file's values; throws std::runtime_error "Fail to import preset from file." when
    // it cannot be read or applying fails (the values are then put back).
    void ImportMixerPreset(const std::string& path);
    // Writes the file (a temporary file renamed into place); throws std::runtime_error "Fail to
    // export preset to file." when it cannot be written.
    void ExportMixerPreset(const std::string& path);
    // Puts back every mixer preset parameter whose value differs from the backup.
    void RestoreParameters(const USBParameterDescriptors::ParamTable& backup);

private:
    void Set(std::uint32_t id, float value, const std::string& bytes);

    SonicloomController& controller;
};

} // namespace Corvane::SonicLoom

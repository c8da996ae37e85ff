#pragma once

// Where presets live on this system: the user's presets root, the default preset file and the
// user's bank pictures (see docs/platform-folders.md).

#include <string>

namespace Corvane::JuceCorvaneLib
{

// The user's "Presets" folder in the preferences folder, created when missing; logged.
std::string GetPresetsRootPath();
// The presets root's "tmp" folder + "/defaultpreset" + suffix + ".pref"; the suffix counts only
// while the current instrument is an effect.
std::string GetDefaultPresetPath(const std::string& suffix);
// The user's bank pictures (the shared pictures stay read-only), created when missing.
std::string GetUserPackImagesFolder();

} // namespace Corvane::JuceCorvaneLib

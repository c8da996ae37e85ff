// The browser hooks' defaults: a controller without catalogue bodies knows no preset, bank or
// playlist and ignores the manager's notices.

#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"

namespace Corvane::JuceCorvaneLib
{

void PresetBrowserController::filterPresetList(bool, bool) {}

bool PresetBrowserController::RefreshPresetList(bool)
{
    return false;
}

void PresetBrowserController::AddOrUpdatePreset(const PresetDataId&, const std::string&, bool, bool) {}

bool PresetBrowserController::PresetExists(const PresetDataId&, bool)
{
    return false;
}

std::string PresetBrowserController::GetPresetPath(const PresetDataId&, bool)
{
    return std::string();
}

bool PresetBrowserController::PresetNameExists(const std::string&)
{
    return false;
}

bool PresetBrowserController::BankNameExists(const std::string&)
{
    return false;
}

void PresetBrowserController::PresetApplied(const PresetData&) {}

void PresetBrowserController::PresetSaving(PresetData&) {}

void PresetBrowserController::PresetLoaded(bool) {}

std::string PresetBrowserController::GetPresetsFolder()
{
    return std::string();
}

std::vector<std::uint32_t> PresetBrowserController::GetInstrumentIds()
{
    return {};
}

std::vector<PlaylistPresetEntry> PresetBrowserController::GetPlaylistEntries()
{
    return {};
}

int PresetBrowserController::GetSelectedPlaylistEntry()
{
    return -1;
}

} // namespace Corvane::JuceCorvaneLib

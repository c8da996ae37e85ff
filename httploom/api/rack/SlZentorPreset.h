#pragma once

// The rack model's presets: a factory slot 0 and eight user slots with names of at most 12 bytes;
// the names, the current slot's name, its saved state, loading a slot and saving into one.

#include <cstdint>
#include <string>

namespace Corvane::LoomApi
{

class DeviceAccess;
class SlZentorApi;

constexpr const char* kFactoryPresetName = "Factory";

void RegisterPresetNames(SlZentorApi& api, const std::string& path);
void RegisterPresetName(SlZentorApi& api, const std::string& path);
void RegisterPresetSaved(SlZentorApi& api, const std::string& path);
void RegisterPresetSlot(SlZentorApi& api, const std::string& path);
void RegisterPresetSaveTo(SlZentorApi& api, const std::string& path);

// True for text the device can show as a preset name: valid UTF-8 of at most 12 bytes without
// control characters.
bool IsValidPresetName(const std::string& name);

// The name of user slot `slot`, up to its first zero byte; false when the read fails or received
// more than a name holds, or nothing while emptyIsFailure.
bool ReadPresetName(DeviceAccess* device, uint16_t slot, std::string& name, bool emptyIsFailure);

} // namespace Corvane::LoomApi

#pragma once

// The rack model's read-only clock state: the source the device runs on, and whether it is the
// preferred source chosen on the audio interface.

#include <string>

namespace Corvane::LoomApi
{

class SlZentorApi;

void RegisterClockSource(SlZentorApi& api, const std::string& path);
void RegisterClockSync(SlZentorApi& api, const std::string& path);

} // namespace Corvane::LoomApi

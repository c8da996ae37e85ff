#pragma once

// The desktop interface's own read-only clock endpoints: its synchronisation word and the clock
// source it currently runs on.

#include <string>

namespace Corvane::LoomApi
{

class SlPallisApi;

void RegisterClockSync(SlPallisApi& api, const std::string& path);
void RegisterClockSource(SlPallisApi& api, const std::string& path);

} // namespace Corvane::LoomApi

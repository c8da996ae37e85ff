#pragma once

// Monitoring endpoints of the rack model that depend on its monitoring mode (standard or
// immersive, bit 0 of the monitoring-flags word), the alternative speaker set and the match of
// the monitoring volume with the reference level.

#include <string>

namespace Corvane::LoomApi
{

class SlZentorApi;

void RegisterZentorVolume(SlZentorApi& api, const std::string& path);
void RegisterDim(SlZentorApi& api, const std::string& path);
void RegisterMute(SlZentorApi& api, const std::string& path);
void RegisterAltSpeakerSet(SlZentorApi& api, const std::string& path);
void RegisterIsAtReferenceLevel(SlZentorApi& api, const std::string& path);

} // namespace Corvane::LoomApi

#pragma once

// The rack model's analog inputs 1 to 4, which take their signal from a selectable source and
// keep phase invert, link and gain per source, and the source of every input.

#include "httploom/api/Indexer.h"

#include <string>

namespace Corvane::LoomApi
{

class SlZentorApi;

void RegisterInputSource(SlZentorApi& api, const std::string& path, const Indexer<std::string>& sources);
void RegisterInput14PhaseInvert(SlZentorApi& api, const std::string& path);
void RegisterInput14Link(SlZentorApi& api, const std::string& path);
void RegisterInput14Gain(SlZentorApi& api, const std::string& path, float minimum, float maximum,
                         bool muteAtMinimum);
void RegisterInput14Rear(SlZentorApi& api, const std::string& path);
void RegisterInput12Inst(SlZentorApi& api, const std::string& path);
void RegisterInput1248V(SlZentorApi& api, const std::string& path);

} // namespace Corvane::LoomApi

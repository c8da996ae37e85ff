#pragma once

// The desktop interface's analog inputs: switches and pads of inputs 1 to 4, whose kind (line or
// microphone) decides which exist, and pad, mode, link and gain of the stereo pairs 5/6 and 7/8.
// Each function expands ":index" of its pattern over its own inputs.

#include <string>

namespace Corvane::LoomApi
{

class SlPallisApi;

void RegisterInput14PhaseInvert(SlPallisApi& api, const std::string& pattern);
void RegisterInput1448V(SlPallisApi& api, const std::string& pattern);
void RegisterInput14Inst(SlPallisApi& api, const std::string& pattern);
void RegisterInput18Pad(SlPallisApi& api, const std::string& pattern);
void RegisterInput18PadOptions(SlPallisApi& api, const std::string& pattern);
void RegisterInput58Link(SlPallisApi& api, const std::string& pattern);
void RegisterInput58Mode(SlPallisApi& api, const std::string& pattern);
void RegisterInput58ModeOptions(SlPallisApi& api, const std::string& pattern);
void RegisterSl4Input58Levels(SlPallisApi& api, const std::string& pattern);

} // namespace Corvane::LoomApi

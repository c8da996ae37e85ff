#pragma once

#include <string>

namespace Corvane::SonicLoom
{

// Reads a dotted version ("1.9.1") into major, minor and patch for the firmware version checks and
// the state controllers. Reading stops at the first number the text lacks; the caller initialises
// the array, so missing numbers keep the caller's values.
void ParseVersionTriplet(int (&version)[3], const std::string& text);

} // namespace Corvane::SonicLoom

#pragma once

#include "tools/screenshots/XScreen.h"

#include <string>

namespace Corvane::Screenshots
{

// Writes the capture as a PNG file (replacing one there); false when it cannot.
bool WritePng(const Capture& capture, const std::string& path);

} // namespace Corvane::Screenshots

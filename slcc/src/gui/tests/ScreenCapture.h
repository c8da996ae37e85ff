#pragma once

// Reads pixels back from the X server, as the user would see them (kept apart from the tests'
// sources: Xlib's macros clash with JUCE's names).

#include <cstdint>
#include <vector>

namespace Corvane::SonicLoom::Testing
{

// The area of the root window as opaque ARGB pixels, row by row; empty when there is no display.
std::vector<std::uint32_t> CaptureScreenArea(int x, int y, int width, int height);

} // namespace Corvane::SonicLoom::Testing

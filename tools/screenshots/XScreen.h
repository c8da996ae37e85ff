#pragma once

// The X server's view of the screen for the screenshot tool (kept apart from JUCE's sources:
// Xlib's macros clash with its names).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Screenshots
{

struct ScreenArea
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Pixels of an area, opaque ARGB, row by row.
struct Capture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// The area of the shown top-level window with that title; none while there is none.
std::optional<ScreenArea> FindWindow(const std::string& title);
// The area as the X server shows it; empty pixels when it cannot be read.
Capture CaptureArea(const ScreenArea& area);

} // namespace Corvane::Screenshots

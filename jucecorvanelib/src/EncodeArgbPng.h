#pragma once

// PNG encoding for code that must not see the framework's headers (the device state controllers
// save the device's display with it).

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// The bytes of a PNG file of `width` × `height` pixels, given as 0xAARRGGBB row by row.
// `pixels` holds at least width × height values.
std::string EncodeArgbPng(int width, int height, const std::vector<std::uint32_t>& pixels);

} // namespace Corvane::JuceCorvaneLib

#pragma once

#include <cstdint>
#include <string>

namespace Corvane::SonicLoom
{

// The attributes of the application's mixer fader (layout type "slfader"), with the values the
// slider composer gives them before the layout's attributes are read: the zero position, the
// thumb's colours by element and state, its sizes, the zero bar and the thumb pictures.
struct SonicloomFaderBase
{
    // Normalised slider position at which the bound parameter's value is 0.
    float zeroPosition = 0.5f;

    std::uint32_t innerCircleColour = 0xFFFFFFFFu;
    std::uint32_t innerCircleHoverColour = 0xFFFFFFFFu;
    std::uint32_t innerCircleActiveColour = 0xFF00FFFFu;
    std::uint32_t innerCircleDisabledColour = 0xFF808080u;
    std::uint32_t innerCircleBorderColour = 0x00FFFFFFu;
    std::uint32_t innerCircleBorderHoverColour = 0x00FFFFFFu;
    std::uint32_t innerCircleBorderActiveColour = 0x00FFFFFFu;
    std::uint32_t innerCircleBorderDisabledColour = 0x00FFFFFFu;
    std::uint32_t outerCircleColour = 0x00FFFFFFu;
    std::uint32_t outerCircleHoverColour = 0x00FFFFFFu;
    std::uint32_t outerCircleActiveColour = 0x00FFFFFFu;
    std::uint32_t outerCircleDisabledColour = 0x00FFFFFFu;
    std::uint32_t outerCircleBorderColour = 0xFFFFFFFFu;
    std::uint32_t outerCircleBorderHoverColour = 0xFFFFFFFFu;
    std::uint32_t outerCircleBorderActiveColour = 0xFF00FFFFu;
    std::uint32_t outerCircleBorderDisabledColour = 0xFF808080u;

    float innerCircleSize = 0.45f;
    float innerCircleHoverSize = 0.8f;
    // Outer diameter before scaling; 0 or less: derived from the slider width.
    int outerCircleWidth = -1;
    std::uint32_t zeroBarColour = 0xFF808080u;
    std::uint32_t zeroBarActiveColour = 0xFF00FFFFu;
    bool displayZeroBar = true;
    bool splitZeroBar = false;
    // Zero bar width before scaling; 0 or less: derived from the slider width.
    int zeroBarWidth = -1;
    std::string imageName;
    std::string imageHoverName;
    std::string imageZeroDbName;
};

} // namespace Corvane::SonicLoom

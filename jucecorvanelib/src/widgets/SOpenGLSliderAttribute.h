#pragma once

#include <cstdint>

namespace Corvane::JuceCorvaneLib
{

// The attributes of the OpenGL knob: its disc colour ("disc_color", ARGB, transparent black when
// absent) and whether its value arc starts from the middle ("bipolar").
struct SOpenGLSliderAttribute
{
    std::uint32_t discColour = 0;
    bool bipolar = false;
};

} // namespace Corvane::JuceCorvaneLib

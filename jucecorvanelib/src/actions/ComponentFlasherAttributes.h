#pragma once

#include <cstdint>

namespace Corvane::JuceCorvaneLib
{

// The settings of a component flasher and its running step: the default flash colour and strength,
// the ticks of the fade-in, the hold and the fade-out, and the tick rate.
struct ComponentFlasherAttributes
{
    std::uint32_t colour = 0xFFFFFFFFu;
    float alpha = 1.0f;
    unsigned int fadeInSteps = 0;
    unsigned int holdSteps = 0;
    unsigned int fadeOutSteps = 0;
    // Ticks per second; positive.
    int refreshRate = 20;
    int step = 0;
    // 0 fade-in, 1 hold, 2 fade-out.
    int phase = 0;
    // Re-read each component's colour before every flash.
    bool refreshSavedOnFlash = true;
};

} // namespace Corvane::JuceCorvaneLib

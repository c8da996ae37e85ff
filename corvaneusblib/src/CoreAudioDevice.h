#pragma once

#include "platform/coreaudio/AudioObjectTypes.h"

namespace Corvane::USB
{

// The platform audio device found for a USB device.
struct CoreAudioDevice
{
    Platform::AudioObjectID id = 0;
};

} // namespace Corvane::USB

#pragma once

#include "platform/coreaudio/AudioObjectTypes.h"

#include <cstdint>

namespace Corvane::Platform
{

// The platform's audio-object property service: the audio devices, their identification
// texts, rates, formats, clock sources and buffer sizes. Text properties are UTF-8 bytes.
// The platform audio-device interface talks to one of these; tests swap in a scripted one.
class AudioObjectBackend
{
public:
    virtual ~AudioObjectBackend() = default;

    virtual bool HasProperty(AudioObjectID object, const AudioObjectPropertyAddress& address) = 0;
    virtual PlatformStatus GetPropertyDataSize(AudioObjectID object,
                                               const AudioObjectPropertyAddress& address, uint32_t& size) = 0;
    // size holds the room in data and receives the bytes written.
    virtual PlatformStatus GetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                           uint32_t& size, void* data) = 0;
    virtual PlatformStatus SetPropertyData(AudioObjectID object, const AudioObjectPropertyAddress& address,
                                           uint32_t size, const void* data) = 0;
};

} // namespace Corvane::Platform

#pragma once
// Types of the platform's audio-object property service: objects are numbered, properties
// are addressed by selector, scope and element, and every call answers a 32-bit status whose
// four bytes often spell a code.

#include <cstdint>
#include <string>

namespace Corvane::Platform
{

using AudioObjectID = uint32_t;
using PlatformStatus = int32_t;

constexpr uint32_t FourCharCode(const char (&code)[5])
{
    return (static_cast<uint32_t>(static_cast<uint8_t>(code[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(code[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(code[3]));
}

constexpr AudioObjectID kAudioObjectSystemObject = 1;

constexpr uint32_t kAudioHardwarePropertyDevices = FourCharCode("dev#");
constexpr uint32_t kAudioDevicePropertyStreamConfiguration = FourCharCode("slay");
constexpr uint32_t kAudioDevicePropertyDeviceUID = FourCharCode("uid ");
constexpr uint32_t kAudioDevicePropertyModelUID = FourCharCode("muid");
constexpr uint32_t kAudioDevicePropertyNominalSampleRate = FourCharCode("nsrt");
constexpr uint32_t kAudioDevicePropertyStreamFormats = FourCharCode("sfm#");
constexpr uint32_t kAudioDevicePropertyStreamFormat = FourCharCode("sfmt");
constexpr uint32_t kAudioDevicePropertyClockSources = FourCharCode("csc#");
constexpr uint32_t kAudioDevicePropertyClockSource = FourCharCode("csrc");
constexpr uint32_t kAudioDevicePropertyBufferFrameSize = FourCharCode("fsiz");

constexpr uint32_t ScopeGlobal = FourCharCode("glob");
constexpr uint32_t ScopeInput = FourCharCode("inpt");
constexpr uint32_t ElementMain = 0;

// Statuses of the service.
constexpr PlatformStatus StatusOk = 0;
constexpr PlatformStatus StatusUnknownProperty = static_cast<PlatformStatus>(FourCharCode("who?"));
constexpr PlatformStatus StatusBadObject = static_cast<PlatformStatus>(FourCharCode("!obj"));
constexpr PlatformStatus StatusBadSize = static_cast<PlatformStatus>(FourCharCode("!siz"));
constexpr PlatformStatus StatusBadValue = static_cast<PlatformStatus>(FourCharCode("!val"));
constexpr PlatformStatus StatusHardwareError = static_cast<PlatformStatus>(FourCharCode("hwer"));

struct AudioObjectPropertyAddress
{
    uint32_t mSelector = 0;
    uint32_t mScope = ScopeGlobal;
    uint32_t mElement = ElementMain;
};

// One stream format: 40 bytes, the rate first, the bits per channel at byte 32.
struct AudioStreamBasicDescription
{
    double mSampleRate = 0;
    uint32_t mFormatID = 0;
    uint32_t mFormatFlags = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    uint32_t mBytesPerFrame = 0;
    uint32_t mChannelsPerFrame = 0;
    uint32_t mBitsPerChannel = 0;
    uint32_t mReserved = 0;
};
static_assert(sizeof(AudioStreamBasicDescription) == 40, "stream descriptions are 40 bytes");

struct AudioBuffer
{
    uint32_t mNumberChannels = 0;
    uint32_t mDataByteSize = 0;
    void* mData = nullptr;
};

// A buffer list holding exactly one buffer: 24 bytes.
struct AudioBufferList
{
    uint32_t mNumberBuffers = 0;
    AudioBuffer mBuffers[1];
};
static_assert(sizeof(AudioBufferList) == 24, "a one-buffer list is 24 bytes");

// The status as its four characters between single quotes when all are printable, else
// as a signed decimal number.
std::string PlatformStatusText(PlatformStatus status);

} // namespace Corvane::Platform

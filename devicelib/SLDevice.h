#pragma once

#include "devicelib/SLDeviceBase.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane::SonicLoomLib
{

// A connected interface as the rest of the system drives it: the audio-device operations every
// model shares (sample rate, clock source, driver buffer, supported rates, polled notifications)
// and the model operations (parameters, command requests) the model classes supply.
class SLDevice : public SLDeviceBase
{
public:
    // Stream-format number of each sample rate.
    static const std::unordered_map<float, int> kSampleRateStreamFormat;
    static constexpr uint8_t kClockEntity = 40;

    using SLDeviceBase::SLDeviceBase;

    // Front-panel button state; unsupported (false) unless the model has one.
    virtual bool GetAButtonState(uint16_t& state);
    virtual bool WriteIdentityString(std::string text);
    // Parameters by the name of the model's state enumeration; unsupported unless the model has one.
    virtual bool GetParam(const char* name, size_t length, uint16_t channel, void* value, uint8_t block);
    virtual bool SetParam(const char* name, size_t length, uint16_t channel, const void* value,
                          uint8_t block);
    virtual bool GetParamByIndex(uint16_t param, uint16_t channel, void* value, uint8_t block) = 0;
    virtual bool SetParamByIndex(uint16_t param, uint16_t channel, const void* value, uint8_t block) = 0;
    virtual bool SetSampleRate(unsigned rate, unsigned timeoutMs);
    virtual uint16_t GetPid() const = 0;
    virtual bool GetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                                unsigned& transferred, unsigned timeoutMs) = 0;
    virtual bool SetCommandSend(uint8_t entity, uint16_t address, uint16_t length, uint8_t* data,
                                unsigned& transferred, unsigned timeoutMs) = 0;
    virtual uint16_t MakeCommandAddress(unsigned param, unsigned channel) const = 0;

    // The current rate; 0 when it cannot be read.
    unsigned GetSampleRate() const;
    // Sets the rate unless it is current; refuses rates without a stream format.
    bool SetStreamFormatAndSampleRate(unsigned rate, unsigned timeoutMs);
    bool SetClockSource(uint8_t clockEntity, uint8_t index, unsigned timeoutMs);
    bool SetClockSource(uint8_t index);
    bool SetASIOBufferSize(unsigned size);
    bool SetASIOSafeMode(bool on);
    USB::DeviceStatus GetSupportedSampleRates(uint8_t interface, uint8_t clockEntity,
                                              std::vector<unsigned>& rates);
    // Names of the clock sources; empty when they cannot be read.
    std::vector<std::string> GetClockSources();
    static bool HasAudioInterface(const std::weak_ptr<SLDevice>& device);

    void AddSampleRateNotification(uint8_t entity, USB::AudioInterface::PollFrequency frequency);
    void AddSupportedClockSourceNotification(uint8_t entity, USB::AudioInterface::PollFrequency frequency);
    void AddClockSourceNotification(uint8_t entity, USB::AudioInterface::PollFrequency frequency);
    void AddMemoryBlockNotification(uint8_t entity, uint16_t address, uint16_t length,
                                    USB::AudioInterface::PollFrequency frequency);
    void ClearNotifications();
    void StartPolling();
    void StopPolling();
};

} // namespace Corvane::SonicLoomLib

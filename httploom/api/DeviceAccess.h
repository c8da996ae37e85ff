#pragma once

// The device operations the API core needs of one connected interface. An adapter over the
// device model implements it; tests implement it with scripted devices. Calls may come from
// several request threads at once: implementations serialise their own device traffic.

#include <cstdint>
#include <string>

namespace Corvane::LoomApi
{

class DeviceAccess
{
public:
    virtual ~DeviceAccess() = default;

    virtual uint16_t GetProductId() const = 0;
    // True once the device holds its audio interface.
    virtual bool IsReady() const = 0;
    // True when the last read made on the calling thread got no answer in time: the device has
    // stopped answering, and asking it more only waits out more time-outs.
    virtual bool LastReadTimedOut() const { return false; }

    virtual bool GetParameterWord(uint16_t entity, uint16_t param, uint16_t& word, uint8_t request) = 0;
    virtual bool SetParameterWord(uint16_t entity, uint16_t param, uint16_t word, uint8_t request) = 0;

    // 0 when the rate cannot be read.
    virtual uint32_t GetSampleRate() const = 0;
    virtual bool SetSampleRate(uint32_t rate, uint32_t flags) = 0;
    // Position of the selected source of a clock entity; false when the audio interface is gone
    // or the query fails.
    virtual bool GetClockSource(uint8_t clockEntity, uint8_t& position) = 0;
    // A device status: 0 on success (also when the audio interface is gone).
    virtual int SetClockSource(uint8_t clockEntity, uint8_t position, uint32_t flags) = 0;

    // Strings and presets of generic USB devices; others refuse them.
    virtual bool GetString(uint16_t number, uint16_t maxLength, char* buffer, uint32_t& received,
                           uint8_t request)
    {
        (void)number, (void)maxLength, (void)buffer, (void)request;
        received = 0;
        return false;
    }
    virtual bool SetString(uint16_t number, std::string& text, uint8_t request)
    {
        (void)number, (void)text, (void)request;
        return false;
    }
    virtual bool PresetLoad(uint16_t slot)
    {
        (void)slot;
        return false;
    }
    virtual bool PresetSave(uint16_t slot)
    {
        (void)slot;
        return false;
    }
};

} // namespace Corvane::LoomApi

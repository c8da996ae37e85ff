#pragma once

// The device operations of the API core over one device object of the device model. Made for
// one request or poll; it keeps the device alive while it exists.

#include "httploom/api/DeviceAccess.h"

#include <memory>

namespace Corvane::SonicLoomLib
{
class SLDevice;
}

namespace Corvane::HttpLoom
{

class SlDeviceAccess : public LoomApi::DeviceAccess
{
public:
    explicit SlDeviceAccess(std::shared_ptr<SonicLoomLib::SLDevice> device);

    uint16_t GetProductId() const override;
    bool IsReady() const override;
    bool LastReadTimedOut() const override;
    bool GetParameterWord(uint16_t entity, uint16_t param, uint16_t& word, uint8_t request) override;
    bool SetParameterWord(uint16_t entity, uint16_t param, uint16_t word, uint8_t request) override;
    uint32_t GetSampleRate() const override;
    bool SetSampleRate(uint32_t rate, uint32_t flags) override;
    bool GetClockSource(uint8_t clockEntity, uint8_t& position) override;
    int SetClockSource(uint8_t clockEntity, uint8_t position, uint32_t flags) override;
    bool GetString(uint16_t number, uint16_t maxLength, char* buffer, uint32_t& received,
                   uint8_t request) override;
    bool SetString(uint16_t number, std::string& text, uint8_t request) override;
    bool PresetLoad(uint16_t slot) override;
    bool PresetSave(uint16_t slot) override;

private:
    std::shared_ptr<SonicLoomLib::SLDevice> mDevice;
};

} // namespace Corvane::HttpLoom

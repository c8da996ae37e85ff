#pragma once

#include "devicelib/LegacyDevice.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::SonicLoomLib
{

// The device of the models driven through vendor control requests on a communication
// interface: parameters by state block and index, whole state blocks and their update records,
// strings, preset slots, and screenshots of the device's display received in pages.
class GenericUsbDevice : public LegacyDevice
{
public:
    static constexpr unsigned kVendorTimeoutMs = 1000;
    static constexpr uint16_t kScreenshotPageSize = 1024;

    // The screenshot header as the device sends it (5 bytes, little-endian).
    struct ScreenshotInfos
    {
        uint16_t width = 0;
        uint16_t height = 0;
        // 0: RGB565, the only format with a converter.
        uint8_t pixelFormat = 0;
    };

    // Turns a received screenshot into 32-bit pixels.
    class IPixelStreamConverter
    {
    public:
        virtual ~IPixelStreamConverter() = default;
        virtual std::vector<uint32_t> Convert(const std::vector<uint8_t>& stream) = 0;
        virtual unsigned BytesPerPixel() = 0;
    };

    explicit GenericUsbDevice(const std::weak_ptr<USB::AudioInterface>& interface);

    // Vendor read of parameter word param (value) at channel (index) of state block `block`.
    bool GetParamByIndex(uint16_t param, uint16_t channel, void* value, uint8_t block) override;
    bool SetParamByIndex(uint16_t param, uint16_t channel, const void* value, uint8_t block) override;

    // True only when the whole block (size bytes) arrived; the buffer is left alone otherwise.
    bool GetState(uint8_t* buffer, uint16_t size, uint8_t stateId);
    // length receives the number of 16-bit words received.
    bool GetUpdate(uint8_t* buffer, unsigned& length, uint16_t index, uint16_t size, uint8_t stateId);
    // Appends a NUL to text and sends it with it.
    bool SetString(uint16_t value, std::string& text, uint8_t id);
    // Reads at most maxLength bytes of string `number`; the bytes need not end with a NUL.
    bool GetString(uint16_t number, uint16_t maxLength, char* buffer, unsigned& received, uint8_t selector);
    bool PresetLoad(uint16_t slot);
    bool PresetSave(uint16_t slot);
    bool GetScreenshotInfos(ScreenshotInfos& infos);
    // True only when exactly length bytes of the page arrived at image + page * 1024.
    bool ReceiveScreenshotPage(uint8_t* image, uint16_t page, uint16_t length);
    // Receives and converts a whole screenshot; pixels are left alone on failure.
    bool ReceiveScreenshot(ScreenshotInfos infos, std::vector<uint32_t>& pixels);

protected:
    std::shared_ptr<USB::AudioInterface> LockCommunicationInterface() const;
    void SetCommunicationInterface(const std::weak_ptr<USB::AudioInterface>& interface);
    bool VendorIn(uint8_t request, uint16_t value, uint16_t index, uint16_t length, void* data,
                  unsigned* transferred = nullptr);
    bool VendorOut(uint8_t request, uint16_t value, uint16_t index, uint16_t length, const void* data);

private:
    mutable std::mutex communicationMutex;
    std::weak_ptr<USB::AudioInterface> communicationInterface;
};

} // namespace Corvane::SonicLoomLib

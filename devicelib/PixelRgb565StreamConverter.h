#pragma once

#include "devicelib/GenericUsbDevice.h"

namespace Corvane::SonicLoomLib
{

// Converts RGB565 screenshots (little-endian pixel pairs) into words whose bytes in memory are
// 0xFF, red, green, blue.
class PixelRgb565StreamConverter : public GenericUsbDevice::IPixelStreamConverter
{
public:
    std::vector<uint32_t> Convert(const std::vector<uint8_t>& stream) override;
    unsigned BytesPerPixel() override { return 2; }
};

} // namespace Corvane::SonicLoomLib

#pragma once

#include <cstdint>

namespace Corvane::USB
{

// Request codes (bRequest) of the audio entity requests.
enum AudioRequestCodes : uint8_t
{
    Cur = 1,
    Range = 2,
    Mem = 3,
    VendorMemWrite = 34,
    VendorMemRead = 162,
};

} // namespace Corvane::USB

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

// One sampling-frequency subrange as a UAC2 RANGE block carries it.
struct RateRange
{
    uint32_t minimum = 0;
    uint32_t maximum = 0;
    uint32_t resolution = 0;
};

// What the configuration says about one simulated interface before it is plugged in.
struct DeviceProfile
{
    std::string model;       // catalogue name: ra2, sl4, slex, rack, q6, pb1, pb2, pb2otg, pb4
    uint16_t vendorId = 0;   // 0: the catalogue's vendor id
    uint16_t productId = 0;  // 0: the model's own product id
    std::string serial;      // empty: made up from the model and a running number
    std::string productName; // empty: the model's name
    uint16_t version[3] = {1, 0, 0};
    int32_t release = -1; // bcdDevice of the device descriptor; -1: major.minor of the version
    uint8_t bus = 1;
    std::vector<uint8_t> ports; // empty: one port, numbered after the device
    uint32_t sampleRate = 48000;
    std::vector<RateRange> rates; // empty: the model's rates
    bool startInDfu = false;
    uint32_t detachMs = 200;      // time a device takes to come back in its other mode
    uint32_t busyPolls = 1;       // DFU status polls answered "busy" after each block
    uint16_t transferSize = 1024; // DFU block size
    uint32_t commDelayMs = 0;     // rack: delay of the communication device's arrival
    uint16_t screenWidth = 128;   // rack: display size of the screenshots
    uint16_t screenHeight = 64;
};

} // namespace Corvane::DevSim

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

struct EndpointSpec
{
    uint8_t address = 0;
    uint8_t attributes = 0;
    uint16_t maxPacketSize = 0;
    uint8_t interval = 0;
    std::vector<uint8_t> extra; // class-specific descriptors after the endpoint
    bool audio = false;         // 9-byte audio endpoint form (bRefresh, bSynchAddress)
};

struct InterfaceSpec
{
    uint8_t number = 0;
    uint8_t alternate = 0;
    uint8_t interfaceClass = 0;
    uint8_t subClass = 0;
    uint8_t protocol = 0;
    uint8_t nameIndex = 0;
    std::vector<uint8_t> extra; // class-specific descriptors after the interface
    std::vector<EndpointSpec> endpoints;
};

// Writes the wire form of the descriptors a simulated device reports: the configuration
// with its interfaces and endpoints, string descriptors and the class-specific blocks
// (audio clock entities, DFU functional descriptor) that the host walks.
class DescriptorBuilder
{
public:
    static std::vector<uint8_t> Configuration(const std::vector<InterfaceSpec>& interfaces,
                                              uint8_t nameIndex);
    static std::vector<uint8_t> StringDescriptor(const std::string& utf8);
    static std::vector<uint8_t> LanguageTable();

    // Audio-control header followed by the given entity descriptors, with wTotalLength filled in.
    static std::vector<uint8_t> AudioControlBlock(const std::vector<std::vector<uint8_t>>& entities);
    static std::vector<uint8_t> ClockSource(uint8_t id, uint8_t nameIndex);
    static std::vector<uint8_t> ClockSelector(uint8_t id, const std::vector<uint8_t>& inputs,
                                              uint8_t nameIndex);
    static std::vector<uint8_t> ClockMultiplier(uint8_t id, uint8_t source, uint8_t nameIndex);
    static std::vector<uint8_t> DfuFunctional(uint16_t transferSize);
};

} // namespace Corvane::DevSim

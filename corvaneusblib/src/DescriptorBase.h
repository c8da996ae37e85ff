#pragma once

#include <cstdint>
#include <vector>

namespace Corvane::USB
{

// Common part of the owned copies of the standard USB descriptors: the standard header
// and the class- or vendor-specific descriptors that follow it ("extra" bytes).
class DescriptorBase
{
public:
    DescriptorBase() = default;
    virtual ~DescriptorBase() = default;
    DescriptorBase(const DescriptorBase&) = default;
    DescriptorBase& operator=(const DescriptorBase&) = default;

    uint8_t bLength = 0;
    uint8_t bDescriptorType = 0;
    std::vector<uint8_t> extra;

protected:
    void CopyExtra(const unsigned char* bytes, int length);
};

} // namespace Corvane::USB

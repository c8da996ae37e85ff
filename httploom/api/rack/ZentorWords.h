#pragma once

// Helpers the rack model's endpoint functions share beside those of every model: word writes and
// the walk over an index range.

#include "httploom/api/EndpointWords.h"
#include "httploom/api/IndexRange.h"

#include <cstdint>

namespace Corvane::LoomApi::Zentor
{

inline bool WriteWord(DeviceAccess* device, uint16_t entity, uint16_t param, uint16_t word, uint8_t request)
{
    return device->SetParameterWord(entity, param, word, request);
}

// Calls reg(index, index + offset modulo 65536) for each index of the range, in increasing order.
template <class Register> void ForEachIndex(const IndexRange& range, Register reg)
{
    for (unsigned i = 0; i < range.count; ++i)
    {
        const unsigned index = unsigned(range.first) + i;
        reg(index, uint16_t(index + unsigned(int(range.offset))));
    }
}

} // namespace Corvane::LoomApi::Zentor

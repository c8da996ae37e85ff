#pragma once

// Small helpers every model's endpoint functions share: word reads that start from 0, single
// bits of a word, the number alternatives a level accepts, the expansion of path patterns and the
// walk over an index range.

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/IndexRange.h"
#include "httploom/api/Value.h"

#include <boost/variant/get.hpp>

#include <cstdint>
#include <string>

namespace Corvane::LoomApi
{

// The word is 0 when the read fails.
inline bool ReadWord(DeviceAccess* device, uint16_t entity, uint16_t param, uint8_t request, uint16_t& word)
{
    word = 0;
    return device->GetParameterWord(entity, param, word, request);
}

// Bit numbers of 16 and more read as false.
inline bool BitOf(uint16_t word, unsigned bit)
{
    return bit < 16 && ((word >> bit) & 1u) != 0;
}

// The number of an int or float value; false for any other alternative.
inline bool NumberOf(const Value& value, float& number)
{
    if (const int* i = boost::get<int>(&value))
    {
        number = float(*i);
        return true;
    }
    if (const float* f = boost::get<float>(&value))
    {
        number = *f;
        return true;
    }
    return false;
}

// Every occurrence of key replaced by text; the inserted text is not searched again.
inline std::string Expanded(const std::string& pattern, const std::string& key, const std::string& text)
{
    std::string path = pattern;
    for (auto at = path.find(key); at != std::string::npos; at = path.find(key, at + text.size()))
        path.replace(at, key.size(), text);
    return path;
}

inline std::string Expanded(const std::string& pattern, unsigned index)
{
    return Expanded(pattern, ":index", std::to_string(index));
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

} // namespace Corvane::LoomApi

#pragma once

// The address of one 16-bit device parameter word as the state observers see it, the per-poll
// cache of raw words, and the tables through which a model says what can be observed and how a
// raw number becomes the client's value.

#include "httploom/api/Value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace Corvane::LoomApi
{

struct ParameterKey
{
    // Request selector of the device read; kSpecialRequest marks a value the observer computes.
    uint8_t request = 0;
    uint16_t entity = 0;
    // Parameter number, or the bit index for KindBit.
    uint16_t param = 0;
    // How the word becomes a value: KindBool, KindBit, anything else the word as an int.
    uint16_t kind = 0;

    static constexpr uint8_t kSpecialRequest = 7;
    static constexpr uint16_t KindBool = 1;
    static constexpr uint16_t KindBit = 2;
    static constexpr uint16_t KindText = 3;
    static constexpr uint16_t KindNumber = 4;
    static constexpr uint16_t KindLevel = 5;

    // Special entities every observer knows.
    static constexpr uint16_t kSampleRateEntity = 0xFFFF;
    static constexpr uint16_t kPreferredSourceEntity = 0xFFFE;
};

// Two keys naming the same word are one cache entry, whatever their kinds.
struct ParameterKeyEqual
{
    bool operator()(const ParameterKey& a, const ParameterKey& b) const
    {
        return a.request == b.request && a.entity == b.entity && a.param == b.param;
    }
};

struct ParameterKeyHash
{
    std::size_t operator()(const ParameterKey& key) const
    {
        return (std::size_t(key.request) << 32) ^ (std::size_t(key.entity) << 16) ^ key.param;
    }
};

using ParameterCache = std::unordered_map<ParameterKey, uint16_t, ParameterKeyHash, ParameterKeyEqual>;

// Writes the client's value of an endpoint from its raw number.
using Formatter = std::function<void(Value&, int)>;
using FormatterMap = std::unordered_map<std::string, Formatter>;
using ParameterKeyMap = std::unordered_map<std::string, ParameterKey>;

} // namespace Corvane::LoomApi

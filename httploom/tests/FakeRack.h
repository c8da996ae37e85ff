#pragma once

// A scripted rack device: parameter words as FakeDevice has them, plus preset name strings,
// preset slots and an audio interface that can go away.

#include "TestDoubles.h"
#include "httploom/api/rack/SlZentorApi.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Corvane::LoomApi::Test
{

// A rack device with preset name strings and preset slots.
class FakeRack : public FakeDevice
{
public:
    FakeRack() : FakeDevice(SlZentorApi::kProductId) {}

    bool GetParameterWord(uint16_t entity, uint16_t param, uint16_t& word, uint8_t request) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            readLog.push_back({entity, param, request});
        }
        return FakeDevice::GetParameterWord(entity, param, word, request);
    }
    bool WasRead(uint16_t entity, uint16_t param, uint8_t request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::find(readLog.begin(), readLog.end(), std::make_tuple(entity, param, request)) !=
               readLog.end();
    }
    bool GetString(uint16_t number, uint16_t maxLength, char* buffer, uint32_t& received,
                   uint8_t request) override
    {
        stringReads.push_back(number);
        received = 0;
        auto it = strings.find(number);
        if (request != 3 || it == strings.end())
            return false;
        received = uint32_t(std::min<std::size_t>(maxLength, it->second.size()));
        std::memcpy(buffer, it->second.data(), received);
        return true;
    }
    bool SetString(uint16_t number, std::string& text, uint8_t request) override
    {
        stringWrites.emplace_back(number, text);
        return request == 3;
    }
    bool PresetLoad(uint16_t slot) override
    {
        loads.push_back(slot);
        return true;
    }
    bool PresetSave(uint16_t slot) override
    {
        saves.push_back(slot);
        return true;
    }
    bool GetClockSource(uint8_t entity, uint8_t& position) override
    {
        if (clockGone)
            return false;
        return FakeDevice::GetClockSource(entity, position);
    }

    std::vector<std::tuple<uint16_t, uint16_t, uint8_t>> readLog;
    std::map<uint16_t, std::string> strings;
    std::vector<uint16_t> stringReads;
    std::vector<std::pair<uint16_t, std::string>> stringWrites;
    std::vector<uint16_t> loads;
    std::vector<uint16_t> saves;
    bool clockGone = false;
};

} // namespace Corvane::LoomApi::Test

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

// The string descriptors of one simulated device, numbered from 1 in the order they are added.
class StringTable
{
public:
    uint8_t Add(const std::string& text)
    {
        texts.push_back(text);
        return static_cast<uint8_t>(texts.size());
    }
    // Null when the index names no string (index 0 is the language table, handled apart).
    const std::string* Get(uint8_t index) const
    {
        return index >= 1 && index <= texts.size() ? &texts[index - 1] : nullptr;
    }

private:
    std::vector<std::string> texts;
};

} // namespace Corvane::DevSim

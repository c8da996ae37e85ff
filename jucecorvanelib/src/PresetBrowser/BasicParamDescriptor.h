#pragma once

// One parameter of the basic parameter model: its names, value, list items, mapping, raw value
// and the views bound to it. The defaults are those of a parameter nobody described.

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class BasicParameterClient;

struct BasicParamDescriptor
{
    bool hasRawValue = false;
    std::int32_t attribute = -1;
    std::string name; // the key of the parameter's values in presets
    std::string secondName;
    bool isList = false;
    bool secondFlag = true;
    float defaultValue = 0.5f;
    float value = 0.5f;
    std::string unit;
    std::vector<std::string> itemNames;
    MappingTools::PotardMappingHolder mapping;
    std::string text = "Hello world !";
    std::set<BasicParameterClient*> clients;
    std::vector<std::uint8_t> rawValue;
    std::int32_t intValue = -1;
};

} // namespace Corvane::JuceCorvaneLib

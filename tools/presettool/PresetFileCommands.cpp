#include "tools/presettool/PresetFileCommands.h"

#include "basictools/AtomicFile.h"
#include "jucecorvanelib/src/Preset/PresetData.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

namespace Corvane::PresetTool
{

namespace
{

using JuceCorvaneLib::PresetData;

// Reads a whole preset; reports to stderr and answers false when the file cannot be read.
bool ReadPreset(const std::string& path, PresetData& preset)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cerr << "presettool: cannot open " << path << "\n";
        return false;
    }
    try
    {
        PresetData::ReadFromStream(preset, in);
        return true;
    }
    catch (const std::exception& error)
    {
        std::cerr << "presettool: cannot read " << path << ": " << error.what() << "\n";
        return false;
    }
}

} // namespace

int RunShow(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
    {
        std::cerr << "usage: presettool show FILE\n";
        return 2;
    }
    PresetData preset;
    if (!ReadPreset(arguments[0], preset))
        return 1;
    std::cout << preset.mId.ToString() << "\n"
              << preset.mId.ToJson(false).dump() << "\n"
              << "parameters: " << preset.mParameters.size() << "\n"
              << "text values: " << preset.mStringParameters.size() << "\n"
              << "parts: " << preset.mParts.size() << "\n";
    return 0;
}

int RunRewrite(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2)
    {
        std::cerr << "usage: presettool rewrite IN OUT\n";
        return 2;
    }
    PresetData preset;
    if (!ReadPreset(arguments[0], preset))
        return 1;
    std::ostringstream out;
    try
    {
        PresetData::WriteToStream(preset, out);
    }
    catch (const std::exception& error)
    {
        std::cerr << "presettool: cannot write " << arguments[1] << ": " << error.what() << "\n";
        return 1;
    }
    if (!WriteFileAtomically(arguments[1], out.str()))
    {
        std::cerr << "presettool: cannot write " << arguments[1] << "\n";
        return 1;
    }
    return 0;
}

} // namespace Corvane::PresetTool

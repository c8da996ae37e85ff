// Fuzz target: any mixer preset file gives its version line and name and value pairs, never a crash.
#include "slcc/src/Controller/PresetFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using Corvane::SonicLoom::PresetFileFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    bool failed = false;
    PresetFileFormat::ReadMixerVersion(in, failed);
    if (failed)
        return 0;
    PresetFileFormat::ReadPairs(in, [](const std::string&, const std::string& value)
                                { PresetFileFormat::ParseNumber(value); });
    return 0;
}

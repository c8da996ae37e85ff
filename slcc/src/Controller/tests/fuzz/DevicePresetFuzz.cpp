// Fuzz target: any device preset file gives a header or a refusal and then name and value pairs,
// never a crash.
#include "slcc/src/Controller/PresetFileFormat.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

using Corvane::SonicLoom::PresetFileFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try
    {
        if (!PresetFileFormat::ReadDeviceHeader(in).complete)
            return 0;
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    PresetFileFormat::ReadPairs(in,
                                [](const std::string& name, const std::string& value)
                                {
                                    PresetFileFormat::ParseNumber(value);
                                    PresetFileFormat::UpToFirstZero(name);
                                });
    return 0;
}

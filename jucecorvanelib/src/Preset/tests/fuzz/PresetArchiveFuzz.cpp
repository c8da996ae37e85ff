// libFuzzer target for the preset archive reader: whole presets and ids only. A preset that
// reads must write and read back to the same archive.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataParseHelper.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

using namespace Corvane::JuceCorvaneLib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(text);
        PresetDataParseHelper helper;
        try
        {
            PresetDataParseHelper::ReadFromStream(helper, in);
        }
        catch (const std::exception&)
        {
        }
    }
    std::istringstream in(text);
    PresetData preset;
    try
    {
        PresetData::ReadFromStream(preset, in);
    }
    catch (const std::exception&)
    {
        return 0;
    }
    std::ostringstream first;
    PresetData::WriteToStream(preset, first);
    std::istringstream again(first.str());
    PresetData reread;
    PresetData::ReadFromStream(reread, again);
    std::ostringstream second;
    PresetData::WriteToStream(reread, second);
    if (first.str() != second.str())
        std::abort();
    return 0;
}

#include "jucecorvanelib/src/Preset/ToolsMode.h"

#include "basictools/StandardFolders.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Corvane::JuceCorvaneLib
{

ToolsMode ReadToolsMode()
{
    ToolsMode mode;
    std::string programData;
    if (!GetStandardFolderPath(StandardFolder::kProgramData, programData))
        return mode;
    const std::string folder = programData + "Corvane/";
    std::error_code error;
    const std::string soundDesignFile = folder + "sounddesignmode.txt";
    if (std::filesystem::exists(soundDesignFile, error))
    {
        mode.soundDesignMode = true;
        std::ifstream in(soundDesignFile, std::ios::binary);
        char first = 0;
        mode.soundDesignFileFlag = !(in.get(first) && first == '0');
        return mode;
    }
    mode.validatorMode = std::filesystem::exists(folder + "validatormode.txt", error);
    return mode;
}

} // namespace Corvane::JuceCorvaneLib

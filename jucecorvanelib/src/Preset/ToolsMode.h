#pragma once

// The maker's sound-design and validator modes, switched on by files in the machine-wide
// program-data folder that only the administrator can write.

namespace Corvane::JuceCorvaneLib
{

struct ToolsMode
{
    bool soundDesignMode = false;
    bool soundDesignFileFlag = false; // the sound-design file does not start with '0'
    bool validatorMode = false;
};

// Looks for "sounddesignmode.txt" and "validatormode.txt" in the maker's folder "Corvane" of the
// program-data folder on every call.
ToolsMode ReadToolsMode();

} // namespace Corvane::JuceCorvaneLib

#pragma once

// The two operations of a spelling checker that the preset validation uses; whoever loads the
// dictionaries (the sound-design tools, the command-line tool) passes one in.

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class IPresetSpeller
{
public:
    virtual ~IPresetSpeller() = default;
    virtual bool Spell(const std::string& word) = 0;
    virtual std::vector<std::string> Suggest(const std::string& word) = 0;
};

} // namespace Corvane::JuceCorvaneLib

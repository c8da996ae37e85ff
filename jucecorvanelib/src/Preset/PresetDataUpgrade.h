#pragma once

// The pieces of the parameter upgrade that tests and other code reach directly: the version
// comparisons of its first stage and the rewriting of macro assignments.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class PresetData;

// (major, minor, patch) of the text is at most that of the threshold, which is read as exactly
// eight characters ("0.90.1.B"). The numbers are the leading integers of the text, of the text
// after its first "." and of the text after its second ".".
bool IsVersionLowerOrEqual(const char* text, std::size_t length, const char* threshold);
bool IsVersionLower(const char* text, std::size_t length, const char* threshold, std::size_t thresholdLength);

// The macro assignments "<prefix><macro>_Mapped1" to "..._Mapped36" of one preset.
struct MacroMappingScope
{
    PresetData& preset;
    std::string prefix;
};

// An assignment to oldNumbers[k] (bit 31 set) becomes firstNew + oldNumbers[k] - oldNumbers[0].
void RemapMacroMappings(const MacroMappingScope& scope, const std::string& macro,
                        const std::vector<std::uint32_t>& oldNumbers, std::int32_t firstNew);
// Each assignment grows by deltas[k] for every thresholds[k] its running value reaches.
void ShiftMacroMappings(const MacroMappingScope& scope, const std::string& macro,
                        const std::vector<std::uint32_t>& thresholds,
                        const std::vector<std::int32_t>& deltas);

} // namespace Corvane::JuceCorvaneLib

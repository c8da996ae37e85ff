#pragma once

// The rule sets of RunInstrumentRules, one per instrument, in the order it runs them; each does
// nothing for presets of other instruments. Reachable one by one for tests and tools.

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class PresetCheckResultContainer;
class PresetData;

void CheckOrganEffectSlots(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                           PresetData& preset, bool& modified);
void CheckEnsembleSectionVolumes(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                                 PresetData& preset, bool& modified);
void CheckMonoSynthModMatrix(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                             PresetData& preset, bool& modified);
void CheckModWheelUse(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                      PresetData& preset, bool& modified);
void CheckTolmLfoRouting(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                         PresetData& preset, bool& modified);
void CheckPolySynthMatrixLine(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                              PresetData& preset, bool& modified);
void CheckSustainAndChorus(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                           PresetData& preset, bool& modified);
void CheckFmAmounts(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                    PresetData& preset, bool& modified);
void CheckMatrixEnvelopeRouting(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                                PresetData& preset, bool& modified);
void CheckSampleVoices(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                       PresetData& preset, bool& modified);
void CheckDefaultMacroNames(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                            PresetData& preset, bool& modified);
void CheckPianoEqualizer(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                         PresetData& preset, bool& modified);
void CheckHostMacrosAndEffects(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                               PresetData& preset, bool& modified);
void CheckCindralGuidelines(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                            PresetData& preset, bool& modified);
void CheckVoicingAndEffects(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                            PresetData& preset, bool& modified);

// Organ: whether slot n's effect is known (code 41 otherwise) and on; the on/off names of the
// active effects in slot order.
bool IsOrganEffectSlotActive(PresetData& preset, PresetCheckResultContainer& warnings, int slot);
std::vector<std::string> ListActiveOrganEffects(PresetData& preset);
// Host: a guideline for a switch that is present and off; true when it is not.
bool CheckSwitchOn(PresetCheckResultContainer& warnings, PresetData& preset, const std::string& name);

} // namespace Corvane::JuceCorvaneLib

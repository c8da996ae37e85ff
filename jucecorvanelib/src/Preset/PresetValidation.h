#pragma once

// The checks that the sound-design tools run on every preset of a pack before it is published:
// its metadata, the spelling of its comment and the tuning rules of its instrument. Findings go
// into the two result containers (errors and warnings) by issue code.

#include "jucecorvanelib/src/Preset/PresetCheckResultContainer.h"
#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class IPresetSpeller;

// The names a preset's tribute artist may take, each ending with " Tribute".
extern const std::unordered_set<std::string> AcceptedTributeArtists;
// The brand word that preset names must not contain, and the one name allowed to keep it.
extern const std::string kPresetBrandWord;
extern const std::unordered_set<std::string> kPresetBrandWordExemptions;

// The fixed display text of an issue code (empty for a code outside 0 to 47) and the help text
// of the codes with an automatic fix (10 to 14).
std::string GetPresetIssueText(int code);
std::string GetPresetIssueHelp(int code);

PresetCheckResult& AddPackValidationIssue(PresetCheckResultContainer& container, int code,
                                          const std::string& message, const PresetData& preset);
PresetCheckResult& AddPackValidationMessage(PresetCheckResultContainer& container, int code,
                                            const std::string& message);
// Removes every finding with the same display path as `result`.
void RemovePackValidationIssues(PresetCheckResultContainer& container, const PresetCheckResult& result);

// The metadata checks; the comment is trimmed in place and `modified` is only ever set.
void CheckPresetMetadata(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                         PresetData& preset, const TaxonomyTable& typeTable,
                         const TaxonomyTable& characteristicsTable, const std::vector<std::string>& packNames,
                         bool& modified, bool checkSoundDesigner);
// Code 44 for each word of the comment the speller does not accept.
void SpellCheckComment(PresetCheckResultContainer& warnings, const PresetData& preset,
                       IPresetSpeller& speller);
// The tuning rules of fifteen instruments (guidelines, failures and repairs of the copy).
void RunInstrumentRules(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                        PresetData& preset, bool& modified);

// Code 17 findings: advice ("[name] preset - text.") and failures ("[name] preset (failed). text.").
PresetCheckResult& ReportGuideline(PresetCheckResultContainer& container, const PresetData& preset,
                                   const std::string& text);
PresetCheckResult& ReportGuidelineFailure(PresetCheckResultContainer& container, const PresetData& preset,
                                          const std::string& text);
// The text value up to its first NUL byte; empty when absent.
std::string GetStringParameterText(const PresetData& preset, const std::string& name);

void CheckMacroRanges(const PresetData& preset, PresetCheckResultContainer& container,
                      const std::string& path, unsigned slot);
void CheckMacroLimit(const PresetData& preset, PresetCheckResultContainer& container, const std::string& path,
                     const std::string& name);
void CheckPartSwitchedOn(const PresetData& preset, PresetCheckResultContainer& container,
                         const std::string& path, int part);

} // namespace Corvane::JuceCorvaneLib

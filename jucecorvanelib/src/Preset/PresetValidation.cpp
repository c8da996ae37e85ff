// The metadata checks of the pack validation, the spelling check of comments and the checks of
// pack files (archive header, preset name).

#include "jucecorvanelib/src/Preset/PresetValidation.h"

#include "jucecorvanelib/src/Preset/IPresetSpeller.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetValidationText.h"
#include "jucecorvanelib/src/PresetBrowser/NameChecks.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"
#include "logging/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <locale>
#include <sstream>

namespace Corvane::JuceCorvaneLib
{

namespace
{

const std::unordered_set<std::string> kMinorWords = {
    "and",  "to", "in",   "of", "is", "as",  "at", "a",  "an", "it", "or",  "on",  "the", "&",  "n",   "for",
    "into", "w",  "with", "m7", "m9", "bpm", "la", "du", "le", "un", "les", "des", "ne",  "de", "it)",
};

bool IsNeutralFirst(char c)
{
    return (c >= '0' && c <= '9') || c == '\'' || c == '"';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size())
    {
        std::size_t blank = text.find(' ', start);
        if (blank == std::string::npos)
            blank = text.size();
        if (blank > start)
            words.push_back(text.substr(start, blank - start));
        start = blank + 1;
    }
    return words;
}

// A word of a pack or preset name that should start with a capital letter but does not.
bool FailsCapitalRule(const std::string& word, bool presetName)
{
    if (word.empty() || kMinorWords.count(word) != 0 || IsNeutralFirst(word[0]))
        return false;
    if (presetName && word.size() >= 2)
    {
        const char second = word[1];
        if ((word[0] == 'w' && IsUpper(second)) || word.compare(0, 2, "d'") == 0 ||
            word.compare(0, 2, "dB") == 0 || (word[0] == '\'' && second >= '0' && second <= '9') ||
            (word[0] == '(' && (IsUpper(second) || (second >= '0' && second <= '9'))))
            return false;
    }
    return IsLower(word[0]);
}

std::string ReportPath(const PresetDataId& id)
{
    return InstrumentRegistry::GetFolderName(id.mInstrumentId) + "/" +
           PresetData::BuildPresetFilePath(id, std::string(), id.mIsFactory);
}

bool Contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

const char* const kLibraryPackNames[] = {
    "ANALOG",   "BELLS",     "CYMBALS1", "DRUMS2",   "EFFECTS3",  "GUITARS2", "HUMANS2",  "LOSTRING",
    "MODE1",    "PIANO",     "STRINGS3", "ANIMALS",  "BRASS1",    "CYMBALS2", "EFFECTS1", "EFFECTS4",
    "HISTRING", "KEYBOARD1", "MACHINES", "PERCUSN1", "REEDS1",    "WIND",     "BASS",     "BRASS2",
    "DRUMS1",   "EFFECTS2",  "GUITARS1", "HUMANS1",  "KEYBOARD2", "MALLETS",  "PERCUSN2", "REEDS2",
};
// The name of instrument 66's version-2.0 factory pack (13 bytes).
const std::string kInstrument66FactoryPack = "Factory V2.0s";

bool IsAcceptedPack(const PresetDataId& id, const std::vector<std::string>& packNames)
{
    if (Contains(packNames, id.mPack))
        return true;
    if (id.mInstrumentId == 26 && id.mMode == PresetDataId::eMode_Single)
        return std::any_of(std::begin(kLibraryPackNames), std::end(kLibraryPackNames),
                           [&id](const char* name) { return id.mPack == name; });
    if (id.mInstrumentId == 66)
        return id.mPack == kInstrument66FactoryPack;
    if (id.mInstrumentId == 22)
        return id.mPack == "Cindral 2.0" || id.mPack == "Cindral 3.0" || id.mPack == "Cindral 3.5" ||
               id.mPack == "Cindral 4.0" || id.mPack == "Cindral 5.0";
    return false;
}

// Present macro-assignment values that hold an assignment (values shorter than four bytes hold none).
bool IsAssigned(const std::string& value)
{
    if (value.size() < 4)
        return false;
    std::int32_t number = 0;
    std::memcpy(&number, value.data(), 4);
    return number != -1;
}

bool HasBothPartsOfAHost(const PresetDataId& id)
{
    return id.mMode == PresetDataId::eMode_Multi &&
           InstrumentRegistry::IsMultiPart(InstrumentRegistry::kHostInstrumentId) &&
           id.mInstrumentPart1 != 0 && id.mInstrumentPart2 != 0;
}

// The pieces of one comment word that the speller is asked about.
std::vector<std::string> SpellingParts(std::string word)
{
    static const std::string trailing = "?,;:!+&-.";
    if (!word.empty() && trailing.find(word.back()) != std::string::npos)
        word.pop_back();
    if (word.size() > 1)
    {
        static const std::pair<char, char> pairs[] = {{'"', '"'}, {'\'', '\''}, {'(', ')'}, {'[', ']'}};
        for (const auto& [open, close] : pairs)
        {
            if (word.front() == open && word.back() == close)
            {
                word = word.substr(1, word.size() - 2);
                if (word.size() < 2)
                    return {word};
                break;
            }
        }
    }
    if (word.size() >= 2)
    {
        const std::size_t slash = word.find('/');
        if (slash != std::string::npos && slash != 0 && slash != word.size() - 1)
            return {word.substr(0, slash), word.substr(slash + 1)};
    }
    return {word};
}

} // namespace

std::string GetStringParameterText(const PresetData& preset, const std::string& name)
{
    const auto found = preset.mStringParameters.find(name);
    if (found == preset.mStringParameters.end())
        return std::string();
    return found->second.substr(0, found->second.find('\0'));
}

PresetCheckResult& AddPackValidationIssue(PresetCheckResultContainer& container, int code,
                                          const std::string& message, const PresetData& preset)
{
    PresetCheckResult result;
    result.filePath = PresetData::BuildPresetFilePath(
        preset.mId, container.rootFolder + "/" + InstrumentRegistry::GetFolderName(preset.mId.mInstrumentId),
        preset.mId.mIsFactory);
    result.displayPath = result.filePath;
    result.message = message;
    result.preset = preset;
    result.code = code;
    auto& list = container.issues[code];
    list.push_back(std::move(result));
    return list.back();
}

PresetCheckResult& AddPackValidationMessage(PresetCheckResultContainer& container, int code,
                                            const std::string& message)
{
    PresetCheckResult result;
    result.message = message;
    result.code = code;
    auto& list = container.issues[code];
    list.push_back(std::move(result));
    return list.back();
}

void RemovePackValidationIssues(PresetCheckResultContainer& container, const PresetCheckResult& result)
{
    const std::string path = result.displayPath;
    const auto removeFrom = [&container, &path](int code)
    {
        const auto list = container.issues.find(code);
        if (list == container.issues.end())
            return;
        auto& findings = list->second;
        findings.erase(std::remove_if(findings.begin(), findings.end(),
                                      [&path](const PresetCheckResult& r) { return r.displayPath == path; }),
                       findings.end());
        if (findings.empty())
            container.issues.erase(list);
    };
    const int own = result.code;
    removeFrom(own);
    std::vector<int> codes;
    for (const auto& entry : container.issues)
        codes.push_back(entry.first);
    for (const int code : codes)
    {
        if (code != own)
            removeFrom(code);
    }
}

void CheckMacroLimit(const PresetData& preset, PresetCheckResultContainer& container, const std::string& path,
                     const std::string& name)
{
    const auto found = preset.mParameters.find(name);
    if (found == preset.mParameters.end())
        return;
    const float x = found->second;
    const bool nearEnd = std::fabs(x) <= 0.00001f || std::fabs(x - 1.0f) <= 0.00001f;
    if (!nearEnd && (x < 0.0f || x > 1.0f || std::isnan(x)))
        AddPackValidationIssue(container, 12, name + " " + FixedSix(x) + " in " + path, preset);
}

void CheckMacroRanges(const PresetData& preset, PresetCheckResultContainer& container,
                      const std::string& path, unsigned slot)
{
    const std::string prefix = slot == 0
                                   ? std::string()
                                   : InstrumentRegistry::GetPartNames(static_cast<std::int32_t>(slot),
                                                                      InstrumentRegistry::kHostInstrumentId)
                                         .first;
    for (int i = 1; i <= 4; ++i)
    {
        const std::string macro = prefix + "Macro" + std::to_string(i);
        for (int j = 1; j <= 36; ++j)
        {
            if (preset.mStringParameters.count(macro + "_Mapped" + std::to_string(j)) == 0)
                continue;
            CheckMacroLimit(preset, container, path, macro + "_MinValue" + std::to_string(j));
            CheckMacroLimit(preset, container, path, macro + "_MaxValue" + std::to_string(j));
        }
    }
}

void CheckPartSwitchedOn(const PresetData& preset, PresetCheckResultContainer& container,
                         const std::string& path, int part)
{
    const auto found = preset.mParameters.find("Part" + std::to_string(part) + "_OnOff");
    if (found != preset.mParameters.end() && found->second <= 0.5f)
        AddPackValidationIssue(container, 14, "Part " + std::to_string(part) + " should be ON in " + path,
                               preset);
}

void CheckPresetMetadata(PresetCheckResultContainer& errors, PresetCheckResultContainer& warnings,
                         PresetData& preset, const TaxonomyTable& typeTable,
                         const TaxonomyTable& characteristicsTable, const std::vector<std::string>& packNames,
                         bool& modified, bool checkSoundDesigner)
{
    PresetDataId& id = preset.mId;
    if (InstrumentRegistry::IsExemptFromValidation(id.mInstrumentId))
        return;
    const auto error = [&](int code, const std::string& message)
    { AddPackValidationIssue(errors, code, message, preset); };
    const auto warning = [&](int code, const std::string& message)
    { AddPackValidationIssue(warnings, code, message, preset); };

    if (!InstrumentRegistry::HasInstrument(id.mInstrumentId))
        error(40, PresetData::BuildPresetFilePath(id, std::string(), id.mIsFactory));
    const std::string path = ReportPath(id);
    if (!id.mIsFactory)
    {
        error(8, path);
        modified = true;
    }
    if (id.mIsFavorite)
    {
        error(9, path);
        modified = true;
    }
    if (id.mInstrumentId == InstrumentRegistry::kHostInstrumentId && id.mMode == PresetDataId::eMode_Single)
        error(35, path);
    if (!preset.CheckVariation(0) || !preset.CheckVariation(1) || !preset.CheckVariation(2))
        error(7, path);

    if (!typeTable.empty())
    {
        const auto type = typeTable.find(id.mType);
        if (type == typeTable.end())
            error(22, "Invalid Type " + id.mType + " for file " + path);
        else if (!(id.mInstrumentId == 26 && id.mMode == PresetDataId::eMode_Single))
        {
            const bool accepted =
                id.mSubtype.empty() ? id.mType == "Template" : Contains(type->second, id.mSubtype);
            if (!accepted)
                error(11, "Invalid SubType " + id.mSubtype + " [Type:" + id.mType + "] for file " + path);
        }
    }
    if (checkSoundDesigner && AcceptedSoundDesigners.count(id.mSoundDesigner) == 0)
        error(23, "Invalid Sound Designer " + id.mSoundDesigner + " for file " + path);
    if (!id.mArtist.empty())
    {
        if (AcceptedTributeArtists.count(id.mArtist) == 0)
            error(24, "Invalid Tribute Artist " + id.mArtist + " for file " + path);
    }
    else if (id.mPack.find(" Tribute") != std::string::npos)
        error(24, "Tribute pack " + id.mPack + " have empty Tribute Artist for file " + path);

    if (id.mName == "Default")
    {
        if (id.mType != "Template" && !InstrumentRegistry::IsEffect(CurrentInstrumentId))
            error(22, "Expected Type:Template for file " + path);
        if (!id.mSubtype.empty())
            error(11, "Expected empty Subtype for file " + path);
        for (const auto& [group, values] : id.mCharacteristics)
        {
            if (!values.empty())
                error(10, "Expected empty characs for file " + path);
        }
    }
    else
    {
        bool any = false;
        for (const auto& [group, values] : id.mCharacteristics)
        {
            const auto allowed = characteristicsTable.find(group);
            for (const auto& value : values)
            {
                any = true;
                if (allowed == characteristicsTable.end() || !Contains(allowed->second, value))
                    error(10, group + "|" + value + " for file " + path);
            }
        }
        if (!any)
            warning(10, "No characteristic on file " + path);
    }

    if (!IsAcceptedPack(id, packNames))
    {
        error(25, id.mPack + " for file " + path);
        if ((id.mInstrumentId != 22 && id.mInstrumentId != 66 && id.mInstrumentId != 26) ||
            (id.mInstrumentId == 26 && id.mMode != PresetDataId::eMode_Single))
            modified = true;
    }
    for (const auto& entry : preset.mStringParameters)
    {
        if (entry.first.find("__STATE__RESERVED__") != std::string::npos)
        {
            warning(15, "Data param __STATE__RESERVED__ found for file " + path);
            break;
        }
    }

    TrimWhitespace(id.mComment, std::locale());
    const std::string& comment = id.mComment;
    if (comment.size() < 2)
        warning(20, path);
    else
    {
        if (comment.size() <= 19)
            warning(19, path);
        const char last = comment.back();
        if (last != '.' && last != '?' && last != '!')
            warning(1, path);
        if (!IsUpper(comment[0]) && !IsNeutralFirst(comment[0]) &&
            !(id.mInstrumentId == 26 && comment.compare(0, 3, ".IN") == 0))
            warning(0, path);
    }

    const auto packWords = Words(id.mPack);
    if (std::any_of(packWords.begin(), packWords.end(),
                    [](const std::string& w) { return FailsCapitalRule(w, false); }))
        error(18, "Pack " + id.mPack + " for file " + path);
    if (id.mPack.find('_') != std::string::npos)
        error(6, id.mPack);
    if (kPresetBrandWordExemptions.count(id.mName) == 0)
    {
        std::string lower = id.mName;
        const auto& facet = std::use_facet<std::ctype<char>>(std::locale());
        facet.tolower(&lower[0], &lower[0] + lower.size());
        if (lower.find(kPresetBrandWord) != std::string::npos)
            error(29, id.mName);
    }
    if (id.mPack.size() >= 25)
        error(21, "24 characters max for instrument " + InstrumentRegistry::GetDisplayName(id.mInstrumentId));

    if (id.mName.find("( ") != std::string::npos)
        error(2, path);
    if (id.mName.find(" )") != std::string::npos)
        error(3, path);
    if (id.mName.find('_') != std::string::npos)
        error(4, path);
    const auto nameWords = Words(id.mName);
    if (std::any_of(nameWords.begin(), nameWords.end(),
                    [](const std::string& w) { return FailsCapitalRule(w, true); }))
        error(5, path);

    CheckMacroRanges(preset, warnings, path, 0);
    if (id.mInstrumentId == InstrumentRegistry::kHostInstrumentId)
    {
        CheckMacroRanges(preset, warnings, path, 1);
        CheckMacroRanges(preset, warnings, path, 2);
        CheckPartSwitchedOn(preset, errors, path, 1);
        CheckPartSwitchedOn(preset, errors, path, 2);
        if (!HasBothPartsOfAHost(id))
        {
            for (int i = 1; i <= 4; ++i)
            {
                for (int j = 1; j <= 36; ++j)
                {
                    const std::string name = "Macro" + std::to_string(i) + "_Mapped" + std::to_string(j);
                    const auto found = preset.mStringParameters.find(name);
                    if (found != preset.mStringParameters.end() && IsAssigned(found->second))
                        error(13, name + " mapped in " + path);
                }
            }
        }
    }
    for (const char* name :
         {"HardwareMappingChanged", "_Slot1_HardwareMappingChanged", "_Slot2_HardwareMappingChanged"})
    {
        const auto found = preset.mParameters.find(name);
        if (found != preset.mParameters.end() && found->second == 1.0f)
            error(16, "QXN mappings changed in preset " + path);
    }
}

void SpellCheckComment(PresetCheckResultContainer& warnings, const PresetData& preset,
                       IPresetSpeller& speller)
{
    if (preset.mId.mInstrumentId == 16 || preset.mId.mInstrumentId == 18)
        return;
    std::vector<std::string> entries;
    std::istringstream words(preset.mId.mComment);
    std::string word;
    while (words >> word)
    {
        for (const auto& part : SpellingParts(word))
        {
            if (speller.Spell(part))
                continue;
            std::string entry = part;
            const auto suggestions = speller.Suggest(part);
            if (!suggestions.empty())
            {
                entry += " -> (";
                for (std::size_t i = 0; i < suggestions.size(); ++i)
                    entry += (i == 0 ? "" : ", ") + suggestions[i];
                entry += ")";
            }
            entries.push_back(std::move(entry));
        }
    }
    for (const auto& entry : entries)
        AddPackValidationIssue(warnings, 44, preset.mId.mName + ": " + entry, preset);
}

PresetCheckResult& ReportGuideline(PresetCheckResultContainer& container, const PresetData& preset,
                                   const std::string& text)
{
    const std::string message = "[" + InstrumentRegistry::GetName(preset.mId.mInstrumentId) + "] " +
                                preset.mId.mName + " - " + text + ".";
    WriteLog("common", ELogLevel::Warning, message);
    return AddPackValidationIssue(container, 17, message, preset);
}

PresetCheckResult& ReportGuidelineFailure(PresetCheckResultContainer& container, const PresetData& preset,
                                          const std::string& text)
{
    const std::string message = "[" + InstrumentRegistry::GetName(preset.mId.mInstrumentId) + "] " +
                                preset.mId.mName + " (failed). " + text + ".";
    WriteLog("common", ELogLevel::Warning, message);
    return AddPackValidationIssue(container, 17, message, preset);
}

int PresetData::ParseArchiveText(PresetCheckResultContainer& container, const std::string& path)
{
    static const std::string kHeader = "22 serialization::archive 10 0 5";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        AddPackValidationMessage(container, 34, path);
    std::string line;
    char c = 0;
    while (line.size() < 32 && in.get(c) && c != '\n')
        line += c;
    const bool header = line.size() >= 31 && line.compare(0, 31, kHeader, 0, 31) == 0;
    const bool digit = line.size() >= 32 && line[31] >= '0' && line[31] <= '9';
    if (!header || !digit)
    {
        AddPackValidationMessage(container, 38, path + " : " + line);
        return -1;
    }
    return line[31] - '0';
}

void PresetData::CheckPresetName(const PresetData& preset, PresetCheckResultContainer& container,
                                 const std::string& diskName, bool checkLength)
{
    static const char kAllowed[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";
    const std::string& name = preset.mId.mName;
    if (checkLength)
    {
        const std::size_t limit = preset.mId.mInstrumentId == 66 ? 13 : 32;
        if (name.size() > limit)
            AddPackValidationIssue(container, 32,
                                   name + " (" + std::to_string(limit) + " characters max for instrument " +
                                       InstrumentRegistry::GetProductName(preset.mId.mInstrumentId) + ")",
                                   preset);
    }
    const int nameCode = ValidateFileName(name);
    if (nameCode != 0)
        AddPackValidationIssue(container, 31, GetInvalidNameMessage(std::string(), nameCode), preset);
    const auto hasInvalid = [](const std::string& text)
    { return text.find_first_not_of(kAllowed, 0, sizeof kAllowed - 1) != std::string::npos; };
    if (hasInvalid(name))
        AddPackValidationIssue(container, 30, name + " - [PDATA]", preset);
    if (hasInvalid(diskName))
        AddPackValidationIssue(container, 30, diskName + " - [DISK]", preset);
}

} // namespace Corvane::JuceCorvaneLib

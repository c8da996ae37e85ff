#include "tools/presettool/ValidateCommand.h"

#include "basictools/Resources.h"
#include "jucecorvanelib/src/Preset/HunspellSpeller.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetValidation.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace Corvane::PresetTool
{

namespace
{

namespace fs = std::filesystem;
using namespace JuceCorvaneLib;

// The dictionaries of the resources folders the binary knows; nothing when there are none.
std::unique_ptr<HunspellSpeller> LoadSpeller()
{
    const std::string name = "dictionary/en_US.aff";
    std::string path;
    if (!CSingleton<Resources>::getInstance()->GetFilePath(name, path, false, true))
        return nullptr;
    return HunspellSpeller::LoadFromResources(path.substr(0, path.size() - name.size()));
}

void Print(const char* title, const PresetCheckResultContainer& container)
{
    if (container.issues.empty())
        return;
    std::cout << title << "\n";
    for (const auto& [code, findings] : container.issues)
    {
        std::cout << "[" << code << "] " << GetPresetIssueText(code) << " (" << findings.size() << ")\n";
        const std::string help = GetPresetIssueHelp(code);
        if (!help.empty())
            std::cout << "[HELP] " << help << "\n";
        for (const auto& finding : findings)
            std::cout << "  " << finding.message << "\n";
    }
}

} // namespace

int RunValidate(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 1)
    {
        std::cerr << "usage: presettool validate PACKFOLDER\n";
        return 2;
    }
    const fs::path folder(arguments[0]);
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        std::cerr << "presettool: no pack folder " << arguments[0] << "\n";
        return 2;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    const std::string packName =
        fs::absolute(folder).lexically_normal().filename().string().empty()
            ? fs::absolute(folder).lexically_normal().parent_path().filename().string()
            : fs::absolute(folder).lexically_normal().filename().string();

    const auto speller = LoadSpeller();
    PresetCheckResultContainer errors;
    PresetCheckResultContainer warnings;
    bool modified = false;
    std::cout << "Validating Pack " << packName << "\n";
    for (const auto& file : files)
    {
        PresetData preset;
        if (!PresetData::ReadPresetFile(file.string(), preset, ReadUpgrade))
        {
            AddPackValidationMessage(errors, 43, file.string());
            continue;
        }
        if (PresetData::ParseArchiveText(errors, file.string()) > 7)
            AddPackValidationIssue(errors, 37, file.string(), preset);
        const std::uint32_t instrument = preset.mId.mInstrumentId;
        CheckPresetMetadata(errors, warnings, preset, GetTypeTableFor(instrument),
                            GetCharacteristicsTableFor(instrument), {packName}, modified, true);
        PresetData::CheckPresetName(preset, errors, file.filename().string(), true);
        if (speller)
            SpellCheckComment(warnings, preset, *speller);
        RunInstrumentRules(errors, warnings, preset, modified);
    }
    Print("Errors", errors);
    Print("Warnings", warnings);
    const bool valid = errors.issues.empty() && warnings.issues.empty();
    std::cout << (valid ? "Pack is valid" : "Pack is not valid") << " (" << files.size() << " presets)\n";
    return valid ? 0 : 1;
}

} // namespace Corvane::PresetTool

#include "tools/presettool/BankCommands.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetExportResult.h"
#include "jucecorvanelib/src/PresetBrowser/BasicPresetManager.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <locale>
#include <sstream>

namespace Corvane::PresetTool
{

namespace
{

using JuceCorvaneLib::PresetData;
using JuceCorvaneLib::PresetDataId;

std::string Number(float value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(9);
    text << value;
    return text.str();
}

std::string Printable(const std::string& bytes)
{
    std::string text;
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f)
            text += c;
        else
        {
            static const char digits[] = "0123456789abcdef";
            text += "\\x";
            text += digits[byte >> 4];
            text += digits[byte & 15];
        }
    }
    return text;
}

// The manager's browser controller on the catalogue file, browsing every instrument it holds, each
// registered under the folder name the catalogue gives it (this tool serves no product).
bool InstallCatalogue(JuceCorvaneLib::BasicPresetManager& manager,
                      std::unique_ptr<JuceCorvaneLib::SqliteCatalogue>& catalogue, const std::string& root,
                      const std::string& path)
{
    using namespace JuceCorvaneLib;
    manager.mPresetBrowserController = std::make_unique<PresetBrowserController>();
    auto& controller = *manager.mPresetBrowserController;
    controller.presetManager = &manager;
    controller.presetsRoot = root;
    catalogue = std::make_unique<SqliteCatalogue>(controller.GetDatabase(), path);
    if (!catalogue->Open())
    {
        std::cerr << "presettool: cannot open the catalogue " << path << "\n";
        return false;
    }
    std::vector<std::string> rows;
    int limit = -1;
    TextListTarget target{&rows, &limit};
    controller.GetDatabase().execute("SELECT key_id, name FROM Instruments ORDER BY key_id",
                                     &TextListRowReader, &target);
    for (std::size_t i = 0; i + 1 < rows.size(); i += 2)
    {
        const auto id = static_cast<std::uint32_t>(std::stoul(rows[i]));
        controller.instrumentKeys.push_back(rows[i]);
        if (id == 0 || rows[i + 1].empty() || InstrumentRegistry::HasInstrument(id))
            continue;
        InstrumentInfo info;
        info.mName = info.mProductName = info.mFolderName = rows[i + 1];
        InstrumentRegistry::Register(id, info);
    }
    return true;
}

} // namespace

int RunRead(const std::vector<std::string>& arguments)
{
    const bool upgrade = arguments.size() == 2 && arguments[0] == "--upgrade";
    if (arguments.size() != 1 && !upgrade)
    {
        std::cerr << "usage: presettool read [--upgrade] FILE\n";
        return 2;
    }
    PresetData preset;
    const unsigned flags = JuceCorvaneLib::ReadCheckFileSystem | (upgrade ? JuceCorvaneLib::ReadUpgrade : 0u);
    if (!PresetData::ReadPresetFile(arguments.back(), preset, flags))
    {
        std::cerr << "presettool: cannot read " << arguments.back() << "\n";
        return 1;
    }
    std::cout << preset.mId.ToString() << "\n";
    for (const auto& [name, value] : preset.mParameters)
        std::cout << name << " = " << Number(value) << "\n";
    for (const auto& [name, value] : preset.mStringParameters)
        std::cout << name << " : " << Printable(value) << "\n";
    return 0;
}

int RunBankExport(const std::vector<std::string>& arguments)
{
    if (arguments.size() < 2)
    {
        std::cerr << "usage: presettool bank-export BANK FILE...\n";
        return 2;
    }
    std::vector<PresetData> presets;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        PresetData preset;
        if (!PresetData::ReadPresetFile(arguments[i], preset, 0))
        {
            std::cerr << "presettool: cannot read " << arguments[i] << "\n";
            return 1;
        }
        presets.push_back(std::move(preset));
    }
    const auto result = PresetData::Export(arguments[0], presets, nullptr);
    if (!result.mSucceeded)
    {
        std::cerr << "presettool: " << result.mMessage << "\n";
        return 1;
    }
    std::cout << "exported " << presets.size() << " presets to " << arguments[0] << "\n";
    return 0;
}

int RunBankImport(const std::vector<std::string>& arguments)
{
    const bool catalogued = arguments.size() == 4 && arguments[2] == "--catalogue";
    if (arguments.size() != 2 && !catalogued)
    {
        std::cerr << "usage: presettool bank-import BANK ROOT [--catalogue CATALOGUE]\n";
        return 2;
    }
    // The manager's notifications need JUCE's message loop; no display is involved.
    const juce::ScopedJuceInitialiser_GUI juce;
    JuceCorvaneLib::BasicPresetManager manager;
    manager.mUserPresetsFolder = arguments[1];
    std::unique_ptr<JuceCorvaneLib::SqliteCatalogue> catalogue;
    if (catalogued && !InstallCatalogue(manager, catalogue, arguments[1], arguments[3]))
        return 1;
    std::vector<PresetData> presets;
    std::vector<PresetDataId> failed;
    bool read = false;
    try
    {
        read = manager.Import(arguments[0], presets, failed);
    }
    catch (const std::exception& error)
    {
        std::cerr << "presettool: cannot import " << arguments[0] << ": " << error.what() << "\n";
        return 1;
    }
    manager.AddPresetsToDataBase(presets, true);
    bool saved = true;
    for (const auto& preset : presets)
    {
        // The manager saved it under its final name and bank, read back and compared.
        const std::string relative = PresetData::BuildRelativePresetPath(preset.mId);
        PresetDataId written;
        if (PresetData::ReadPresetId(arguments[1] + "/" + relative, written, 0) &&
            written.mName == preset.mId.mName)
            std::cout << "imported: " << relative << "\n";
        else
        {
            saved = false;
            failed.push_back(preset.mId);
        }
    }
    for (const auto& id : failed)
        std::cout << "failed: " << id.mPack << "/" << id.mName << "\n";
    if (catalogued && !presets.empty())
    {
        auto& controller = *manager.mPresetBrowserController;
        for (const auto& id : controller.GetPresetsByTypesAndPacks(
                 2, presets.front().mId.mPack, 2, std::string(), std::nullopt, std::string(), {}, true, true))
            std::cout << "catalogued: " << id.mPack << "/" << id.mName << "\n";
    }
    return read && saved && failed.empty() ? 0 : 1;
}

} // namespace Corvane::PresetTool

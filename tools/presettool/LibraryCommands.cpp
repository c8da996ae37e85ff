#include "tools/presettool/LibraryCommands.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/SqliteCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace Corvane::PresetTool
{
namespace
{
namespace fs = std::filesystem;
using namespace Corvane::JuceCorvaneLib;

// This tool serves no product, so it describes the instruments it meets the way a hosting product
// would: each by the name of the folder its presets lie in.
void RegisterInstrumentsOf(const fs::path& instrumentFolder)
{
    const std::string folderName = instrumentFolder.filename().string();
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(instrumentFolder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        if (it.depth() > 4 || !it->is_regular_file(error))
            continue;
        PresetDataId id;
        if (!PresetData::ReadPresetId(it->path().string(), id, 0))
            continue;
        for (const std::uint32_t instrument : {id.mInstrumentId, id.mInstrumentPart1, id.mInstrumentPart2})
        {
            if (instrument == 0 || InstrumentRegistry::HasInstrument(instrument))
                continue;
            InstrumentInfo info;
            info.mName = info.mProductName = info.mFolderName =
                instrument == id.mInstrumentId ? folderName : "Instrument " + std::to_string(instrument);
            InstrumentRegistry::Register(instrument, info);
        }
    }
}

bool OpenCatalogue(PresetBrowserController& controller, std::unique_ptr<SqliteCatalogue>& catalogue,
                   const std::string& path)
{
    catalogue = std::make_unique<SqliteCatalogue>(controller.GetDatabase(), path);
    if (catalogue->Open())
        return true;
    std::cerr << "presettool: cannot open the catalogue " << path << "\n";
    return false;
}
} // namespace

int RunScan(const std::vector<std::string>& arguments)
{
    if (arguments.size() != 2)
    {
        std::cerr << "usage: presettool scan ROOT CATALOGUE\n";
        return 2;
    }
    std::error_code error;
    if (!fs::is_directory(arguments[0], error))
    {
        std::cerr << "presettool: no folder " << arguments[0] << "\n";
        return 1;
    }
    PresetBrowserController controller;
    std::unique_ptr<SqliteCatalogue> catalogue;
    if (!OpenCatalogue(controller, catalogue, arguments[1]))
        return 1;
    std::vector<fs::path> instruments;
    for (const auto& entry : fs::directory_iterator(arguments[0]))
        if (entry.is_directory())
            instruments.push_back(entry.path());
    std::sort(instruments.begin(), instruments.end());

    const auto before = controller.LoadKnownPresetFiles();
    try
    {
        for (const auto& folder : instruments)
        {
            RegisterInstrumentsOf(folder);
            auto known = controller.LoadKnownPresetFiles();
            controller.processPresetsFiles(folder.string(), known, std::string(), false);
        }
    }
    catch (const std::exception& failure)
    {
        std::cerr << "presettool: scan failed: " << failure.what() << "\n";
        return 1;
    }
    const auto after = controller.LoadKnownPresetFiles();
    std::vector<std::string> lines;
    for (const auto& [path, stamp] : after)
    {
        const auto found = before.find(path);
        if (found == before.end())
            lines.push_back("new " + path);
        else if (found->second.first != stamp.first)
            lines.push_back("changed " + path);
    }
    std::sort(lines.begin(), lines.end());
    for (const auto& line : lines)
        std::cout << line << "\n";
    return 0;
}

int RunList(const std::vector<std::string>& arguments)
{
    if (arguments.empty() || arguments.size() % 2 != 1)
    {
        std::cerr << "usage: presettool list CATALOGUE [--search TEXT] [--pack NAME]... [--type NAME]... "
                     "[--characteristic NAME]...\n";
        return 2;
    }
    PresetBrowserController controller;
    for (std::size_t i = 1; i + 1 < arguments.size(); i += 2)
    {
        const std::string& option = arguments[i];
        const std::string& value = arguments[i + 1];
        if (option == "--search")
            controller.SetSearchText(value);
        else if (option == "--pack")
            controller.packsFilter.mSelected.insert(value);
        else if (option == "--type")
            controller.typesFilter.mSelected.insert(value);
        else if (option == "--characteristic")
            controller.characteristicsFilter.mSelected.insert(value);
        else
        {
            std::cerr << "presettool: unknown option " << option << "\n";
            return 2;
        }
    }
    // Several characteristics: a preset must carry them all.
    controller.characteristicsFilter.mMatchAll = true;
    std::unique_ptr<SqliteCatalogue> catalogue;
    if (!OpenCatalogue(controller, catalogue, arguments[0]))
        return 1;
    std::vector<std::string> keys;
    int limit = -1;
    TextListTarget target{&keys, &limit};
    controller.GetDatabase().execute("SELECT key_id FROM Instruments ORDER BY key_id", &TextListRowReader,
                                     &target);
    controller.instrumentKeys = keys;
    controller.filterPresetList(true, false);
    for (const auto& entry : controller.results)
        std::cout << entry.presetId.mName << "\t" << entry.presetId.mPack << "\t"
                  << controller.GetTypeLabel(entry.presetId, static_cast<int>(controller.browse.primarySort))
                  << "\t" << entry.filePath << "\n";
    return 0;
}

} // namespace Corvane::PresetTool

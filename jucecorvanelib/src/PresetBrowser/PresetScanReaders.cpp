#include "jucecorvanelib/src/PresetBrowser/PresetScanReaders.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetFilePaths.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "logging/Log.h"

#include <string>

namespace Corvane::JuceCorvaneLib
{
namespace
{
std::string Text(const char* column)
{
    return column != nullptr ? std::string(column) : std::string();
}

int IntOrZero(const char* column)
{
    const std::string text = Text(column);
    return text.empty() ? 0 : std::stoi(text);
}
} // namespace

bool CollectPresetFile(PresetScanContext& context, const std::string& path, PresetDataId& id,
                       const std::string& fileName, bool isNew)
{
    id = PresetDataId();
    const unsigned flags = context.insidePlaylists ? ReadUpgrade : (ReadUpgrade | ReadCheckFileSystem);
    if (!PresetData::ReadPresetId(path, id, flags))
        return false;
    for (const std::uint32_t part : {id.mInstrumentPart1, id.mInstrumentPart2})
        if (part != 0 && !InstrumentRegistry::HasInstrument(part))
            return false;
    if (isNew && id.mName.empty())
        id.mName = fileName;

    context.instruments.insert(static_cast<int>(id.mInstrumentId));
    if (InstrumentRegistry::IsMultiPart(id.mInstrumentId))
    {
        context.instruments.insert(static_cast<int>(id.mInstrumentPart1));
        context.instruments.insert(static_cast<int>(id.mInstrumentPart2));
    }
    context.packs.insert({id.mPack, id.mIsFactory});
    context.types.insert(id.mType);
    context.legacyTypes.insert(id.mLegacyType);
    context.subtypes.insert({id.mSubtype, id.mType});
    context.soundDesigners.insert(id.mSoundDesigner);
    if (!id.mArtist.empty())
        context.artists.insert(id.mArtist);
    for (const auto& [typeName, names] : id.mCharacteristics)
        context.characteristics[typeName].insert(names.begin(), names.end());
    return true;
}

int PresetInfoRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 18)
        return 0;
    auto& target = *static_cast<PresetInfoTarget*>(userData);
    FillPresetIdFromInfoRow(*target.id, columns);
    *target.key = Text(columns[0]);
    return 0;
}

int ReadKeyTripleRow(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 3)
        return 0;
    static_cast<std::set<InstrumentTriple>*>(userData)->insert(
        {IntOrZero(columns[0]), IntOrZero(columns[1]), IntOrZero(columns[2])});
    return 0;
}

int ReadKeyListRow(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 2 || columns[0] == nullptr || columns[1] == nullptr)
        return 0;
    (*static_cast<PresetDataId::CharacteristicsMap*>(userData))[columns[1]].emplace_back(columns[0]);
    return 0;
}

int ReadTextPairRow(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount != 2)
        return 0;
    static_cast<std::map<std::string, std::string>*>(userData)->emplace(Text(columns[0]), Text(columns[1]));
    return 0;
}

int KeyPathRowReader(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 2)
        return 0;
    static_cast<std::vector<std::pair<std::string, std::string>>*>(userData)->emplace_back(Text(columns[0]),
                                                                                           Text(columns[1]));
    return 0;
}

void LogRemoveFailure(const std::string& path, const std::string& error)
{
    WriteLog("preset", ELogLevel::Error, "Failed to remove:`", QuotedPath(path), "` with error:`", error,
             "`");
}

void LogDeletePackFailure(const std::string& pack, const std::string& error)
{
    WriteLog("preset", ELogLevel::Error, "Failed to delete pack:`", pack, "` with error:`", error, "`");
}

} // namespace Corvane::JuceCorvaneLib

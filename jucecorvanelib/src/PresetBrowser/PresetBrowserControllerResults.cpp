// The controller's result rows: the readers of the listing and preset-information rows, shuffling,
// access by row, the preset currently shown, and the type labels and lists the browser shows.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"
#include "jucecorvanelib/src/PresetBrowser/QueryFragments.h"

#include <algorithm>
#include <cstdlib>
#include <locale>

namespace Corvane::JuceCorvaneLib
{
namespace
{
std::string Text(const char* column)
{
    return column != nullptr ? std::string(column) : std::string();
}

long long Number(const char* column)
{
    return column != nullptr ? std::atoll(column) : 0;
}

std::int32_t Int(const char* column)
{
    return static_cast<std::int32_t>(Number(column));
}

std::uint32_t Unsigned(const char* column)
{
    return static_cast<std::uint32_t>(Number(column));
}

template <class Entries> void Shuffle(Entries first, Entries last, std::mt19937& engine)
{
    const auto count = last - first;
    for (decltype(last - first) position = 0; position + 1 < count; ++position)
    {
        std::uniform_int_distribution<long long> draw(0, count - position - 1);
        const auto offset = draw(engine);
        if (offset != 0)
            std::iter_swap(first + position, first + position + offset);
    }
}
} // namespace

int ReadPresetListRow(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 27 || columnCount > 29)
        return 0;
    auto& controller = *static_cast<PresetBrowserController*>(userData);
    auto& entry = controller.results.emplace_back();
    auto& id = entry.presetId;
    id.mName = Text(columns[1]);
    id.mType = Text(columns[2]);
    id.mPack = Text(columns[3]);
    entry.key = Number(columns[4]);
    entry.filePath = Text(columns[5]);
    id.mSoundDesigner = Text(columns[6]);
    id.mSubtype = Text(columns[8]);
    id.mInstrumentId = Unsigned(columns[11]);
    id.mIsFavorite = ColumnToFlag(columns[12]);
    id.mIsFactory = ColumnToFlag(columns[13]);
    id.mMode = Int(columns[14]);
    entry.isFeatured = columns[15] != nullptr;
    entry.isAllowed = columns[16] == nullptr || ColumnToFlag(columns[16]);
    id.mVariationIdx = Int(columns[17]);
    id.mInstrumentPart1 = Unsigned(columns[18]);
    id.mInstrumentPart2 = Unsigned(columns[19]);
    id.mInstrumentPart1VariationIdx = Int(columns[20]);
    id.mInstrumentPart2VariationIdx = Int(columns[21]);
    id.mInstrumentVersion = Text(columns[22]);
    id.mInstVersionPart1 = Text(columns[23]);
    id.mInstVersionPart2 = Text(columns[24]);
    entry.isVarnexaFactory = ColumnToFlag(columns[25]);
    id.mArtist = Text(columns[26]);
    if (!entry.isAllowed)
        controller.notAllowedPaths.push_back(entry.filePath);
    return 0;
}

int ReadPresetIdRow(void* userData, int columnCount, char** columns, char**)
{
    if (columnCount < 18)
        return 0;
    FillPresetIdFromInfoRow(static_cast<std::vector<PresetDataId>*>(userData)->emplace_back(), columns);
    return 0;
}

void FillPresetIdFromInfoRow(PresetDataId& id, char** columns)
{
    id.mName = Text(columns[1]);
    id.mInstrumentId = Unsigned(columns[2]);
    id.mInstrumentVersion = Text(columns[3]);
    id.mSoundDesigner = Text(columns[4]);
    id.mType = Text(columns[5]);
    id.mPack = Text(columns[6]);
    id.mIsFavorite = ColumnToFlag(columns[7]);
    id.mIsFactory = ColumnToFlag(columns[8]);
    id.mComment = Text(columns[9]);
    id.mMode = Int(columns[10]);
    id.mStamp = static_cast<std::uint64_t>(Number(columns[11]));
    // This listing delivers the variation's key where the result rows carry its index.
    id.mVariationIdx = Int(columns[12]);
    id.mPlaylistPreset = Int(columns[13]); // hidden in the browser
    id.mSubtype = Text(columns[14]);
    id.mArtist = Text(columns[15]);
    id.mInstrumentPart1 = Unsigned(columns[16]);
    id.mInstrumentPart2 = Unsigned(columns[17]);
}

void PresetBrowserController::ShuffleResults(int mode)
{
    auto rest = results.begin();
    if (mode == 1)
    {
        rest = std::find_if(results.begin(), results.end(),
                            [](const PresetListEntry& entry) { return !entry.presetId.mIsFavorite; });
        Shuffle(results.begin(), rest, randomEngine);
    }
    Shuffle(rest, results.end(), randomEngine);
}

PresetDataId PresetBrowserController::GetResultAt(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= results.size())
        return PresetDataId();
    currentRow = row;
    return results[static_cast<std::size_t>(row)].presetId;
}

std::vector<std::string> PresetBrowserController::CollectResultPathsAtRows(const std::vector<int>& rows)
{
    std::vector<std::string> paths;
    for (int row : rows)
        if (row >= 0 && static_cast<std::size_t>(row) < results.size())
            paths.push_back(results[static_cast<std::size_t>(row)].filePath);
    return paths;
}

void PresetBrowserController::SetCurrentPresetInfo(const PresetDataId& presetId, const std::string& filePath,
                                                   int row)
{
    if (filePath.empty())
    {
        currentPresetId = PresetDataId();
        currentPresetPath.clear();
        currentPresetRow = -1;
        return;
    }
    if (presetId.mInstrumentId == 0)
        return;
    currentPresetId = presetId;
    currentPresetPath = filePath;
    currentPresetRow = row;
    currentRow = -1;
}

std::string PresetBrowserController::GetTypeLabel(const PresetDataId& presetId, int primarySort)
{
    std::string label = presetId.mSubtype.empty() ? presetId.mType : presetId.mSubtype;
    if (InstrumentRegistry::IsEffect(CurrentInstrumentId))
        return label;
    if (presetId.mSubtype == "Other")
        label = "Other " + presetId.mType;
    if (primarySort == kSortByType)
        label = presetId.mType + " > " + presetId.mSubtype;
    return label;
}

std::vector<std::string> PresetBrowserController::GetTaxonomyTypeNames()
{
    std::vector<std::string> names;
    for (const auto& entry : GetTypeTableFor(CurrentInstrumentId))
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> PresetBrowserController::GetSubtypesOfType(const std::string& typeName,
                                                                    int instrumentId)
{
    const TaxonomyTable& table = GetTypeTableFor(static_cast<std::uint32_t>(instrumentId));
    std::string typeKey;
    PresetBrowserUtils::GetTypeKey(typeKey, mDatabase, typeName);
    std::vector<std::string> subtypes;
    int limit = -1;
    TextListTarget target{&subtypes, &limit};
    mDatabase.execute(
        "SELECT DISTINCT(st.name) FROM Subtypes_V2 st  INNER JOIN Preset_Id pi ON pi.subtype_v2 = "
        "st.key_id  INNER JOIN Types_V2 t ON t.key_id = st.type_key  WHERE t.key_id = '" +
            typeKey + "' " + " AND st.name != ''",
        &TextListRowReader, &target);
    const auto standard = table.find(typeName);
    if (standard != table.end())
        for (const auto& subtype : standard->second)
            if (std::find(subtypes.begin(), subtypes.end(), subtype) == subtypes.end())
                subtypes.push_back(subtype);
    const std::locale locale;
    const auto& facet = std::use_facet<std::ctype<char>>(locale);
    std::stable_sort(subtypes.begin(), subtypes.end(),
                     [&facet](const std::string& a, const std::string& b)
                     {
                         return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                             [&facet](char x, char y)
                                                             { return facet.toupper(x) < facet.toupper(y); });
                     });
    return subtypes;
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/Preset/PresetMetadata.h"

#include "jucecorvanelib/src/Preset/PresetConstants.h"
#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include "basictools/stlutils/StringUtils.h"

namespace Corvane::JuceCorvaneLib
{

namespace
{

using Map = std::map<std::string, std::string>;

void SetOrErase(Map& map, const std::string& key, bool set, const std::string& value)
{
    if (set)
        map[key] = value;
    else
        map.erase(key);
}

std::string CharacteristicsText(const PresetDataId::CharacteristicsMap& characteristics)
{
    std::string text;
    for (const auto& [category, values] : characteristics)
    {
        text += category;
        text += kCategoryNameSeparator;
        text += stlutils::join(values, kValueSeparator);
        text += kCategorySeparator;
    }
    return text;
}

void ReadCharacteristics(const std::string& text, PresetDataId::CharacteristicsMap& characteristics)
{
    std::vector<std::string> categories;
    stlutils::split(text, categories, kCategorySeparator);
    for (const auto& entry : categories)
    {
        std::vector<std::string> parts;
        stlutils::split(entry, parts, kCategoryNameSeparator);
        if (parts.empty())
            continue;
        std::vector<std::string> values;
        if (parts.size() > 1)
            stlutils::split(parts[1], values, kValueSeparator);
        characteristics[parts[0]] = std::move(values);
    }
}

const std::string* Find(const Map& map, const std::string& key)
{
    const auto found = map.find(key);
    return found != map.end() ? &found->second : nullptr;
}

std::int32_t IntOr(const Map& map, const std::string& key, std::int32_t fallback)
{
    const std::string* value = Find(map, key);
    return value != nullptr ? std::stoi(*value) : fallback;
}

std::uint32_t UnsignedOr(const Map& map, const std::string& key, std::uint32_t fallback)
{
    const std::string* value = Find(map, key);
    return value != nullptr ? static_cast<std::uint32_t>(std::stoul(*value)) : fallback;
}

std::string TextOf(const Map& map, const std::string& key)
{
    const std::string* value = Find(map, key);
    return value != nullptr ? *value : std::string();
}

} // namespace

void BuildMetadataMap(PresetDataId& id)
{
    Map& map = id.mMetadata;
    map.erase(kPresetKeyTags);
    SetOrErase(map, kPresetKeyPlaylistPreset, id.mPlaylistPreset > 0, std::to_string(id.mPlaylistPreset));
    SetOrErase(map, kPresetKeyInstrumentPart1, id.mInstrumentPart1 != 0, std::to_string(id.mInstrumentPart1));
    SetOrErase(map, kPresetKeyInstVersionPart1, id.mInstrumentPart1 != 0, id.mInstVersionPart1);
    SetOrErase(map, kPresetKeyInstrumentPart2, id.mInstrumentPart2 != 0, std::to_string(id.mInstrumentPart2));
    SetOrErase(map, kPresetKeyInstVersionPart2, id.mInstrumentPart2 != 0, id.mInstVersionPart2);
    SetOrErase(map, kPresetKeyInstrumentPart1VariationIdx, id.mInstrumentPart1VariationIdx != -1,
               std::to_string(id.mInstrumentPart1VariationIdx));
    SetOrErase(map, kPresetKeyInstrumentPart2VariationIdx, id.mInstrumentPart2VariationIdx != -1,
               std::to_string(id.mInstrumentPart2VariationIdx));
    SetOrErase(map, kPresetKeyQXVersionFirst, !id.mQXVersionFirst.empty(), id.mQXVersionFirst);
    SetOrErase(map, kPresetKeyQXVersionLast, !id.mQXVersionLast.empty(), id.mQXVersionLast);
    SetOrErase(map, kPresetKeyOriginalPackName, !id.mOriginalPackName.empty(), id.mOriginalPackName);
    SetOrErase(map, kPresetKeyOriginalPresetName, !id.mOriginalPresetName.empty(), id.mOriginalPresetName);
    SetOrErase(map, kPresetKeyOriginalFactory, id.mOriginalFactory, "1");
    SetOrErase(map, kPresetKeyArtist, !id.mArtist.empty(), id.mArtist);
    SetOrErase(map, kPresetKeySubtype, !id.mSubtype.empty(), id.mSubtype);
    SetOrErase(map, kPresetKeyType, !id.mType.empty(), id.mType);
    SetOrErase(map, kPresetKeyCharacteristics, !id.mCharacteristics.empty(),
               CharacteristicsText(id.mCharacteristics));
    SetOrErase(map, kPresetKeyHardwareVersion, id.mHardwareVersion != -1,
               std::to_string(id.mHardwareVersion));
    SetOrErase(map, kPresetKeyIsInitPreset, id.mIsInitPreset != -1, std::to_string(id.mIsInitPreset));
}

void DecodeMetadataMap(PresetDataId& id)
{
    const Map& map = id.mMetadata;
    id.mPlaylistPreset = IntOr(map, kPresetKeyPlaylistPreset, 0);
    id.mInstrumentPart1 = UnsignedOr(map, kPresetKeyInstrumentPart1, 0);
    id.mInstVersionPart1 = TextOf(map, kPresetKeyInstVersionPart1);
    id.mInstrumentPart2 = UnsignedOr(map, kPresetKeyInstrumentPart2, 0);
    id.mInstVersionPart2 = TextOf(map, kPresetKeyInstVersionPart2);
    id.mInstrumentPart1VariationIdx = IntOr(map, kPresetKeyInstrumentPart1VariationIdx, -1);
    id.mInstrumentPart2VariationIdx = IntOr(map, kPresetKeyInstrumentPart2VariationIdx, -1);
    id.mQXVersionFirst = TextOf(map, kPresetKeyQXVersionFirst);
    id.mQXVersionLast = TextOf(map, kPresetKeyQXVersionLast);
    id.mOriginalPackName = TextOf(map, kPresetKeyOriginalPackName);
    id.mOriginalPresetName = TextOf(map, kPresetKeyOriginalPresetName);
    id.mOriginalFactory = IntOr(map, kPresetKeyOriginalFactory, 0) > 0;
    id.mArtist = TextOf(map, kPresetKeyArtist);
    id.mSubtype = TextOf(map, kPresetKeySubtype);
    id.mType = TextOf(map, kPresetKeyType);
    if (const std::string* characteristics = Find(map, kPresetKeyCharacteristics))
        ReadCharacteristics(*characteristics, id.mCharacteristics);
    else
        id.mCharacteristics.clear();
    id.mHardwareVersion = IntOr(map, kPresetKeyHardwareVersion, -1);
    id.mIsInitPreset = IntOr(map, kPresetKeyIsInitPreset, -1);
}

} // namespace Corvane::JuceCorvaneLib

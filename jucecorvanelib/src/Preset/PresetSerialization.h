#pragma once

// The field layout of every preset archive class by class version: one function per class
// serves both directions (PresetArchiveReader or PresetArchiveWriter), so every version test
// and every conversion also runs on writing, where the version is always the current one.
// Included only by the archive's own sources.

#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/PresetArchiveType.h"
#include "jucecorvanelib/src/Preset/PresetConstants.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataFactoryModified.h"
#include "jucecorvanelib/src/Preset/PresetMetadata.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Corvane::JuceCorvaneLib::PresetSerialization
{

// Class versions written.
constexpr unsigned kPresetDataVersion = 7;
constexpr unsigned kPresetDataIdVersion = 7;
constexpr unsigned kFactoryModifiedVersion = 7;
constexpr unsigned kFileToImportVersion = 1;
// The newest class version of a preset or id that can be read.
constexpr unsigned kNewestReadableVersion = 9;

inline void CheckVersion(const char* className, unsigned version)
{
    if (version > kNewestReadableVersion)
        throw std::runtime_error(std::string(className) + " version " + std::to_string(version) +
                                 " is too high. Can't read preset.");
}

// The leading float of a text as the standard conversion reads it (blanks skipped, the longest
// number prefix taken), independent of the locale; nothing when it holds no number.
inline bool LeadingFloat(const std::string& text, float& value)
{
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r')))
        ++start;
    if (start < text.size() && text[start] == '+' && start + 1 < text.size() && text[start + 1] != '-')
        ++start;
    const char* first = text.data() + start;
    const auto result = std::from_chars(first, text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr != first;
}

template <class Archive> void SerializeStringVector(Archive& ar, std::vector<std::string>& values)
{
    ar.ClassInfo(PresetArchiveType::StringVector, 0);
    std::size_t count = values.size();
    ar.Count(count);
    ar.ItemVersion(0);
    if constexpr (Archive::kLoading)
    {
        values.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            std::string value;
            ar.Text(value);
            values.push_back(std::move(value));
        }
    }
    else
    {
        for (const auto& value : values)
            ar.Text(value);
    }
}

// A vector of a primitive type carries no class information.
template <class Archive> void SerializeIntVector(Archive& ar, std::vector<std::int32_t>& values)
{
    std::size_t count = values.size();
    ar.Count(count);
    ar.ItemVersion(0);
    if constexpr (Archive::kLoading)
    {
        values.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            std::int32_t value = 0;
            ar.I32(value);
            values.push_back(value);
        }
    }
    else
    {
        for (auto& value : values)
            ar.I32(value);
    }
}

template <class Archive, class Value, class ReadWriteValue>
void SerializeMap(Archive& ar, std::map<std::string, Value>& map, PresetArchiveType mapType,
                  PresetArchiveType pairType, ReadWriteValue readWriteValue)
{
    ar.ClassInfo(mapType, 0);
    std::size_t count = map.size();
    ar.Count(count);
    ar.ItemVersion(0);
    if constexpr (Archive::kLoading)
    {
        map.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            ar.ClassInfo(pairType, 0);
            std::string key;
            Value value{};
            ar.Text(key);
            readWriteValue(value);
            // A repeated key keeps its first value.
            map.emplace_hint(map.end(), std::move(key), std::move(value));
        }
    }
    else
    {
        for (auto& [key, value] : map)
        {
            ar.ClassInfo(pairType, 0);
            ar.Text(key);
            readWriteValue(value);
        }
    }
}

template <class Archive> void SerializeStringMap(Archive& ar, std::map<std::string, std::string>& map)
{
    SerializeMap(ar, map, PresetArchiveType::StringMap, PresetArchiveType::StringPair,
                 [&ar](std::string& value) { ar.Text(value); });
}

template <class Archive> void SerializeFloatMap(Archive& ar, std::map<std::string, float>& map)
{
    SerializeMap(ar, map, PresetArchiveType::FloatMap, PresetArchiveType::FloatPair,
                 [&ar](float& value) { ar.Float(value); });
}

template <class Archive> void SerializeId(Archive& ar, PresetDataId& id)
{
    const unsigned version = ar.ClassInfo(PresetArchiveType::PresetDataId, kPresetDataIdVersion);
    CheckVersion("PresetDataId", version);

    ar.Text(id.mName);
    if (version == 0)
    {
        ar.Text(id.mSoundDesigner);
        ar.Text(id.mLegacyType);
        ar.Bool(id.mIsFactory);
        id.mPack = id.mIsFactory ? kFactoryFolderName : kUserFolderName;
        return;
    }
    ar.Text(id.mPack);
    auto instrumentId = static_cast<std::int32_t>(id.mInstrumentId);
    ar.I32(instrumentId);
    id.mInstrumentId = static_cast<std::uint32_t>(instrumentId);
    ar.Text(id.mSoundDesigner);
    ar.Text(id.mLegacyType);
    SerializeStringVector(ar, id.mLegacyCharacteristics);
    ar.Bool(id.mIsFactory);
    ar.Bool(id.mIsFavorite);
    ar.Text(id.mComment);
    ar.U64(id.mStamp);
    ar.Text(id.mInstrumentVersion);
    if (version == 1)
        return;
    ar.U8(id.mFlag1);
    ar.U8(id.mFlag2);
    ar.U8(id.mFlag3);
    ar.I32(id.mMode);
    if (version <= 3)
        return;
    ar.I32(id.mVariationIdx);
    if (version == 4)
        return;
    SerializeIntVector(ar, id.mIntValues);
    ar.Text(id.mExtraText);
    if (version == 5)
        return;
    if (version == 6)
    {
        std::uint64_t sampleDuration = 0;
        ar.U64(sampleDuration);
        if (Archive::kLoading && sampleDuration != 0 && id.mMetadata.count(kPresetKeySampleDuration) == 0)
            id.mMetadata[kPresetKeySampleDuration] = std::to_string(sampleDuration);
        return;
    }
    if (!Archive::kLoading)
        BuildMetadataMap(id);
    SerializeStringMap(ar, id.mMetadata);
    if (Archive::kLoading)
        DecodeMetadataMap(id);
    if (version == 8 || version == 9)
    {
        std::vector<std::string> discarded;
        SerializeStringVector(ar, discarded);
    }
    if (version == 9)
        ar.I32(id.mPlaylistPreset);
}

template <class Archive> void SerializeIdVector(Archive& ar, std::vector<PresetDataId>& ids)
{
    ar.ClassInfo(PresetArchiveType::IdVector, 0);
    std::size_t count = ids.size();
    ar.Count(count);
    ar.ItemVersion(kPresetDataIdVersion);
    if constexpr (Archive::kLoading)
    {
        ids.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            ids.emplace_back();
            SerializeId(ar, ids.back());
        }
    }
    else
    {
        for (auto& id : ids)
            SerializeId(ar, id);
    }
}

template <class Archive>
void SerializeIdVectorVector(Archive& ar, std::vector<std::vector<PresetDataId>>& lists)
{
    ar.ClassInfo(PresetArchiveType::IdVectorVector, 0);
    std::size_t count = lists.size();
    ar.Count(count);
    ar.ItemVersion(0);
    if constexpr (Archive::kLoading)
    {
        lists.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            lists.emplace_back();
            SerializeIdVector(ar, lists.back());
        }
    }
    else
    {
        for (auto& list : lists)
            SerializeIdVector(ar, list);
    }
}

// The whole preset, or with idOnly its class information and id (the parse helper's reading).
template <class Archive>
void SerializePresetData(Archive& ar, PresetData& preset, PresetArchiveType type, bool idOnly)
{
    const unsigned version = ar.ClassInfo(type, kPresetDataVersion);
    CheckVersion("PresetData", version);

    std::uint8_t a = 0;
    std::uint8_t b = 0;
    std::uint8_t c = 0;
    std::int32_t d = 0;
    bool e = false;
    if (version == 0)
    {
        ar.U8(a);
        ar.U8(b);
        ar.U8(c);
        ar.I32(d);
        ar.Bool(e);
    }
    SerializeId(ar, preset.mId);
    if (version == 0)
    {
        preset.mId.mFlag2 = a;
        preset.mId.mFlag1 = b;
        preset.mId.mFlag3 = c;
        preset.mId.mMode = d <= 0 ? d : PresetDataId::eMode_Multi;
    }
    if (idOnly)
        return;
    SerializeIdVector(ar, preset.mParts);
    if (version >= 3)
        SerializeIdVectorVector(ar, preset.mSubParts);
    for (auto& entry : preset.mParameters)
    {
        if (!std::isfinite(entry.second))
            entry.second = 0.0f;
    }
    SerializeFloatMap(ar, preset.mParameters);
    SerializeStringMap(ar, preset.mStringParameters);
    if (Archive::kLoading && version == 0)
    {
        // The oldest files kept numbers as texts.
        for (auto it = preset.mStringParameters.begin(); it != preset.mStringParameters.end();)
        {
            float value = 0.0f;
            if (LeadingFloat(it->second, value))
            {
                preset.mParameters[it->first] = value;
                it = preset.mStringParameters.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
}

template <class Archive> void SerializeFactoryModified(Archive& ar, PresetDataFactoryModified& record)
{
    ar.ClassInfo(PresetArchiveType::PresetDataFactoryModified, kFactoryModifiedVersion);
    ar.Bool(record.mIsFavorite);
}

template <class Archive> void SerializeFileToImport(Archive& ar, FileToImport& file)
{
    ar.ClassInfo(PresetArchiveType::FileToImport, kFileToImportVersion);
    std::string path = file.mPath.string();
    ar.Text(path);
    if (Archive::kLoading)
        file.mPath = path;
    ar.Text(file.mData);
}

template <class Archive> void SerializeFileList(Archive& ar, std::vector<FileToImport>& files)
{
    ar.ClassInfo(PresetArchiveType::FileToImportVector, 0);
    std::size_t count = files.size();
    ar.Count(count);
    ar.ItemVersion(kFileToImportVersion);
    if constexpr (Archive::kLoading)
    {
        files.clear();
        for (std::size_t i = 0; i < count; ++i)
        {
            files.emplace_back();
            SerializeFileToImport(ar, files.back());
        }
    }
    else
    {
        for (auto& file : files)
            SerializeFileToImport(ar, file);
    }
}

} // namespace Corvane::JuceCorvaneLib::PresetSerialization

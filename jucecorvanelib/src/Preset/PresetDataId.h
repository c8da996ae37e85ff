#pragma once

// The identity and metadata of one preset: name, pack, instrument, sound designer, taxonomy,
// mode, part instruments, versions and flags. Lists of these are the element type of every
// preset list (browser, catalogue, tags, playlists, loaders).

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class PresetDataId
{
public:
    enum EMode : std::int32_t
    {
        eMode_Single = 0,
        eMode_Multi = 1,
    };

    using CharacteristicsMap = std::map<std::string, std::vector<std::string>>;

    // Compares the members that identify a preset (name, sound designer, pack, artist, type,
    // sub-type, instrument, favourite, characteristics, comment, factory flag, stamp, instrument
    // version, the three flags and the mode); the metadata map and the derived members do not count.
    bool operator==(const PresetDataId& other) const;
    bool operator!=(const PresetDataId& other) const { return !(*this == other); }

    // One line for log messages: name, designer, pack, instrument, taxonomy, mode, origin.
    std::string ToString() const;
    // "path" always; "preset_name", "type_name", "instrument_name" for a user preset;
    // "preset_modified" = "1" when asked. Every value is a JSON string.
    nlohmann::json ToJson(bool modified) const;
    // A multi preset of a multi-part instrument whose two parts are both set.
    bool HasBothParts() const;

    // For instrument 60 with a registered version: stamps a factory preset's first host version
    // (when empty) and, when asked, its last one.
    static void FillFromHostInstrumentInfo(int instrumentId, PresetDataId& id, bool setLastVersion);

    // Derives type, sub-type and characteristics from the older classification.
    void ConvertLegacyTaxonomy();
    // Keeps, in each category the characteristics table knows, only the values it lists.
    bool RemoveUnknownCharacteristics();
    // Sets the first type (in key order) that lists the sub-type; true when the type changed.
    bool FixTypeFromSubtype();

    std::string mName;
    std::string mPack;
    std::uint32_t mInstrumentId = 0;
    std::string mSoundDesigner;
    std::string mLegacyType = "Unknown";
    std::string mCategory = "Custom";
    std::vector<std::string> mLegacyCharacteristics;
    bool mIsFactory = false;
    bool mIsFavorite = false;
    std::string mComment;
    std::uint64_t mStamp = 0;
    std::string mInstrumentVersion;
    std::int32_t mVariationIdx = -1;
    std::uint8_t mFlag1 = 0;
    std::uint8_t mFlag2 = 0;
    std::uint8_t mFlag3 = 0;
    std::int32_t mMode = eMode_Single;
    bool mRuntimeFlag = false;
    std::string mRuntimeText;
    std::int64_t mRuntimeValue = 0;
    std::vector<std::int32_t> mIntValues;
    std::string mExtraText;
    // The file form of the members below; rebuilt from them at every save.
    std::map<std::string, std::string> mMetadata;
    std::int32_t mPlaylistPreset = 0;
    std::int32_t mHardwareVersion = -1;
    std::int32_t mIsInitPreset = -1;
    std::string mOriginalPackName;
    std::string mOriginalPresetName;
    bool mOriginalFactory = false;
    std::uint32_t mInstrumentPart1 = 0;
    std::uint32_t mInstrumentPart2 = 0;
    std::int32_t mInstrumentPart1VariationIdx = -1;
    std::int32_t mInstrumentPart2VariationIdx = -1;
    std::string mQXVersionFirst;
    std::string mQXVersionLast;
    std::string mInstVersionPart1;
    std::string mInstVersionPart2;
    std::string mArtist;
    std::string mSubtype;
    std::string mType;
    CharacteristicsMap mCharacteristics;
};

} // namespace Corvane::JuceCorvaneLib

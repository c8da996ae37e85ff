#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"

#include "basictools/stlutils/StringUtils.h"

#include <nlohmann/json.hpp>

namespace Corvane::JuceCorvaneLib
{

bool PresetDataId::operator==(const PresetDataId& other) const
{
    return mName == other.mName && mSoundDesigner == other.mSoundDesigner && mPack == other.mPack &&
           mArtist == other.mArtist && mType == other.mType && mSubtype == other.mSubtype &&
           mInstrumentId == other.mInstrumentId && mIsFavorite == other.mIsFavorite &&
           mCharacteristics == other.mCharacteristics && mComment == other.mComment &&
           mIsFactory == other.mIsFactory && mStamp == other.mStamp &&
           mInstrumentVersion == other.mInstrumentVersion && mFlag1 == other.mFlag1 &&
           mFlag2 == other.mFlag2 && mFlag3 == other.mFlag3 && mMode == other.mMode;
}

std::string PresetDataId::ToString() const
{
    std::string text = "p : " + mName + " sd : " + mSoundDesigner + " pk : " + mPack +
                       " i : " + InstrumentRegistry::GetName(mInstrumentId) + " " +
                       std::to_string(mVariationIdx) + " t : " + mType + " st : " + mSubtype +
                       " m : " + (mMode == eMode_Single ? "Single" : "Multi") + " c : [";
    for (const auto& [category, values] : mCharacteristics)
        text += " [" + category + ", " + stlutils::join(values, ", ") + "] ";
    text += "] (";
    text += mIsFactory ? "Factory" : "User";
    text += ")";
    return text;
}

nlohmann::json PresetDataId::ToJson(bool modified) const
{
    nlohmann::json json = nlohmann::json::object();
    json["path"] = PresetData::BuildRelativePresetPath(*this);
    if (!mIsFactory)
    {
        json["preset_name"] = mName;
        json["type_name"] = mType;
        json["instrument_name"] = InstrumentRegistry::GetName(mInstrumentId);
    }
    if (modified)
        json["preset_modified"] = "1";
    return json;
}

bool PresetDataId::HasBothParts() const
{
    if (mMode != eMode_Multi)
        return false;
    if (mInstrumentId != 1 && !InstrumentRegistry::IsMultiPart(mInstrumentId))
        return false;
    return mInstrumentPart1 != 0 && mInstrumentPart2 != 0;
}

} // namespace Corvane::JuceCorvaneLib

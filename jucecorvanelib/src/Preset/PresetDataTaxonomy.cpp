// Classification and variation of presets: the conversion of the older taxonomy, the repairs
// that validation applies, and the variation index derived from the variation parameter.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetTaxonomy.h"

#include <algorithm>
#include <initializer_list>

namespace Corvane::JuceCorvaneLib
{

namespace
{

using SubtypeMap = std::map<std::string, std::string>;
using TypeAndSubtype = std::pair<const char*, const char*>;

const std::map<std::string, SubtypeMap>& LegacySubtypeTables()
{
    static const std::map<std::string, SubtypeMap> tables{
        {"Bass",
         {{"Aggressive", "Hard Bass"},
          {"Dark", "Sub Bass"},
          {"Digital", "Digital Bass"},
          {"Hard", "Hard Bass"},
          {"Quiet", "Sub Bass"},
          {"Short", "Plucked Bass"}}},
        {"Lead",
         {{"Aggressive", "Hard Lead"},
          {"Ambient", "Soft Lead"},
          {"Dark", "Soft Lead"},
          {"Ensemble", "Poly Lead"},
          {"Funky", "Solo Lead"},
          {"Hard", "Hard Lead"},
          {"Quiet", "Soft Lead"},
          {"Short", "Plucked Lead"},
          {"Simple", "Solo Lead"},
          {"Soft", "Soft Lead"}}},
        {"Pad",
         {{"Acid", "Bright Pad"},
          {"Aggressive", "Bright Pad"},
          {"Ambient", "Ambient Pad"},
          {"Bizarre", "Evolving Pad"},
          {"Bright", "Bright Pad"},
          {"Complex", "Evolving Pad"},
          {"Dark", "Ambient Pad"},
          {"Digital", "Bright Pad"},
          {"Hard", "Bright Pad"},
          {"Long", "Ambient Pad"},
          {"Quiet", "Ambient Pad"},
          {"Simple", "Ambient Pad"},
          {"Soft", "Ambient Pad"},
          {"Soundtrack", "Evolving Pad"}}},
        {"SFX", {{"Ambient", "Ambient SFX"}, {"Noise", "Noise"}, {"Soundtrack", "Soundtrack"}}},
        {"Strings",
         {{"Ensemble", "String Ensemble"}, {"Long", "Bowed Strings"}, {"Short", "Plucked Strings"}}},
    };
    return tables;
}

// Instruments whose presets always have one type and sub-type; the pianos' sub-type depends on
// the variation.
std::optional<TypeAndSubtype> FixedSubtype(std::uint32_t instrumentId, std::int32_t variationIdx)
{
    switch (instrumentId)
    {
    case 9:
    case 17:
        return TypeAndSubtype("Electric Piano", "Classic EP");
    case 11:
    case 14:
        return TypeAndSubtype("Organ", "Combo Organ");
    case 16:
    case 28:
        return TypeAndSubtype("Piano", variationIdx == 0 ? "Acoustic Upright" : "Acoustic Grand");
    case 18:
    case 38:
        return TypeAndSubtype("Organ", "Tonewheel Organ");
    case 23:
        return TypeAndSubtype("Electric Piano", "Clavinet");
    default:
        return std::nullopt;
    }
}

std::optional<TypeAndSubtype> EffectSubtype(std::uint32_t instrumentId)
{
    switch (instrumentId)
    {
    case 24:
    case 31:
    case 32:
        return TypeAndSubtype("Filter", "Sequenced Filter");
    case 29:
    case 30:
    case 33:
        return TypeAndSubtype("EQ", "Classic EQ");
    case 40:
    case 41:
    case 42:
        return TypeAndSubtype("Dynamics", "Compressor");
    case 43:
        return TypeAndSubtype("Reverb", "Room");
    case 44:
        return TypeAndSubtype("Delay", "Tape Delay");
    case 45:
        return TypeAndSubtype("Delay", "Digital Delay");
    case 46:
        return TypeAndSubtype("Delay", "Analog Delay");
    case 47:
        return TypeAndSubtype("Reverb", "Spring");
    case 49:
        return TypeAndSubtype("Reverb", "Plate");
    case 54:
    case 61:
        return TypeAndSubtype("Modulation", "Chorus");
    case 55:
        return TypeAndSubtype("Modulation", "Flanger");
    case 56:
        return TypeAndSubtype("Modulation", "Phaser");
    default:
        return std::nullopt;
    }
}

bool Holds(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The sub-type of the first legacy characteristic that the map holds; empty when none does.
std::string FirstMatch(const SubtypeMap& map, const std::vector<std::string>& characteristics)
{
    for (const auto& characteristic : characteristics)
    {
        const auto found = map.find(characteristic);
        if (found != map.end())
            return found->second;
    }
    return std::string();
}

std::string AsciiLower(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool IsEffectId(std::uint32_t instrumentId)
{
    return instrumentId != InstrumentRegistry::kNoInstrument && InstrumentRegistry::IsEffect(instrumentId);
}

// The variation a selector value picks among `count` variations: trunc(count * value), kept
// inside 0 .. count - 1.
std::int32_t SelectedVariation(std::size_t count, float value)
{
    if (count < 1)
        return 0;
    const float scaled = static_cast<float>(count) * value;
    const auto last = static_cast<std::int32_t>(count - 1);
    if (!(scaled > 0.0f))
        return 0;
    if (scaled >= static_cast<float>(last))
        return last;
    return static_cast<std::int32_t>(scaled);
}

} // namespace

void PresetDataId::ConvertLegacyTaxonomy()
{
    if (mType.empty())
        mType = mLegacyType;
    const bool effect = IsEffectId(mInstrumentId);

    if (mSubtype.empty() && mName != "Default")
    {
        if (const auto fixed = FixedSubtype(mInstrumentId, mVariationIdx))
        {
            mType = fixed->first;
            mSubtype = fixed->second;
        }
        else if (mLegacyCharacteristics.empty() || effect)
        {
            const auto effectSubtype = effect ? EffectSubtype(mInstrumentId) : std::nullopt;
            if (effectSubtype)
            {
                mType = effectSubtype->first;
                mSubtype = effectSubtype->second;
            }
        }
        else if (mLegacyType == "Bass" || mLegacyType == "Lead" || mLegacyType == "Pad" ||
                 mLegacyType == "Strings")
        {
            mSubtype = FirstMatch(LegacySubtypeTables().at(mLegacyType), mLegacyCharacteristics);
        }
        else if (mLegacyType == "Brass")
        {
            mType = "Brass & Winds";
            mSubtype = "Synth Brass";
        }
        else if (mLegacyType == "Keys")
        {
            mSubtype = Holds(mLegacyCharacteristics, "Funky") ? "Plucked Keys" : "Classic Synth Keys";
        }
        else if (mLegacyType == "Organ")
        {
            mSubtype = "Synth Organ";
        }
        else if (mLegacyType == "Sequence")
        {
            if (AsciiLower(mName).find("arp") != std::string::npos)
                mSubtype = "Arpeggio";
            else if (Holds(mLegacyCharacteristics, "Noise"))
                mSubtype = "Noise Sequence";
        }
        else if (mLegacyType == "SFX")
        {
            mType = "Sound Effects";
            mSubtype = FirstMatch(LegacySubtypeTables().at("SFX"), mLegacyCharacteristics);
        }

        // A type that no table knows becomes the sub-type of the in-memory category ("Custom").
        if (mType != mLegacyType && GetTypeTableFor(mInstrumentId).count(mType) == 0 &&
            GetTypeRemapTable().count(mType) == 0)
        {
            mSubtype = mType;
            mType = mCategory;
        }
    }

    const TypeRemapTable& typeRemap = GetTypeRemapTable();
    if (const auto remapped = typeRemap.find(mType); remapped != typeRemap.end())
        mType = remapped->second;
    const SubtypeRemapTable& subtypeRemap = GetSubtypeRemapTable();
    if (const auto group = subtypeRemap.find(mType); group != subtypeRemap.end())
    {
        if (const auto target = group->second.find(mSubtype); target != group->second.end())
        {
            const auto [type, subtype] = target->second;
            mType = type;
            mSubtype = subtype;
        }
    }

    if (mIsFactory)
    {
        std::vector<std::string> renamed;
        for (const auto& characteristic : mLegacyCharacteristics)
        {
            const auto rename = LegacyCharacteristicRenames.find(characteristic);
            if (rename == LegacyCharacteristicRenames.end())
                renamed.push_back(characteristic);
            else if (!rename->second.empty())
                renamed.push_back(rename->second);
        }
        std::sort(renamed.begin(), renamed.end());
        renamed.erase(std::unique(renamed.begin(), renamed.end()), renamed.end());
        mLegacyCharacteristics = std::move(renamed);

        if (mSubtype == "Ambient Pad")
            mSubtype = Holds(mLegacyCharacteristics, "Soundtrack") ? "Atmosphere" : "Classic Synth Pad";
    }

    if (mCharacteristics.empty())
    {
        const TaxonomyTable& table = GetCharacteristicsTableFor(mInstrumentId);
        for (const auto& characteristic : mLegacyCharacteristics)
        {
            std::string category = "Characteristics";
            for (const auto& [name, values] : table)
            {
                if (Holds(values, characteristic))
                {
                    category = name;
                    break;
                }
            }
            mCharacteristics[category].push_back(characteristic);
        }
    }

    if (mIsFactory && !effect)
    {
        const auto found = mCharacteristics.find("Characteristics");
        if (found != mCharacteristics.end())
        {
            auto& values = found->second;
            if (const auto vintage = std::find(values.begin(), values.end(), "Vintage Factory");
                vintage != values.end())
                values.erase(vintage);
            if (const auto release = std::find(values.begin(), values.end(), "Long Release");
                release != values.end())
                *release = "Long";
        }
    }
}

bool PresetDataId::RemoveUnknownCharacteristics()
{
    const TaxonomyTable& table = GetCharacteristicsTableFor(mInstrumentId);
    for (auto& [category, values] : mCharacteristics)
    {
        const auto known = table.find(category);
        if (known == table.end())
            continue;
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [&known](const std::string& value)
                                    { return !Holds(known->second, value); }),
                     values.end());
    }
    return true;
}

bool PresetDataId::FixTypeFromSubtype()
{
    for (const auto& [type, subtypes] : GetTypeTableFor(mInstrumentId))
    {
        if (type != mType && Holds(subtypes, mSubtype))
        {
            mType = type;
            return true;
        }
    }
    return false;
}

bool PresetData::IsVariationIndexValid(std::uint32_t instrumentId, std::int32_t index)
{
    if (instrumentId == InstrumentRegistry::kNoInstrument)
        return true;
    const auto info = InstrumentRegistry::GetVariationInfo(instrumentId);
    if (!info)
        return true;
    return !info->mVariationNames.empty() && static_cast<std::uint32_t>(index) < info->mVariationNames.size();
}

bool PresetData::CheckVariation(int which) const
{
    const std::uint32_t instrument =
        which == 1 ? mId.mInstrumentPart1 : (which == 2 ? mId.mInstrumentPart2 : mId.mInstrumentId);
    const auto info = InstrumentRegistry::GetVariationInfo(instrument);
    if (!info || info->mVariationNames.empty())
        return true;

    std::string parameterName = info->mParameterName;
    if (which == 1)
        parameterName = "_Slot1_" + parameterName;
    else if (which == 2)
        parameterName = "_Slot2_" + parameterName;
    const auto parameter = mParameters.find(parameterName);
    if (parameter == mParameters.end())
    {
        // This instrument's single presets leave the parameter out.
        if (instrument == 26)
        {
            if (mId.mMode != PresetDataId::eMode_Multi)
                return true;
            if ((mId.mInstrumentId == 1 || InstrumentRegistry::IsMultiPart(mId.mInstrumentId)) &&
                mId.mInstrumentPart1 != 0)
                return mId.mInstrumentPart2 == 0;
            return true;
        }
        return false;
    }

    const std::int32_t index = SelectedVariation(info->mVariationNames.size(), parameter->second);
    if (which == 0)
        return mId.mVariationIdx == index && IsVariationIndexValid(instrument, index);
    if (which == 1 || which == 2)
    {
        const std::int32_t stored =
            which == 1 ? mId.mInstrumentPart1VariationIdx : mId.mInstrumentPart2VariationIdx;
        if (stored != index || !IsVariationIndexValid(instrument, index))
            return false;
        if (!mId.HasBothParts())
            return true;
        const std::size_t part = static_cast<std::size_t>(which - 1);
        return part < mParts.size() && mParts[part].mVariationIdx == index;
    }
    return true;
}

bool PresetData::UpdateOwnVariationIndex()
{
    const auto info = InstrumentRegistry::GetVariationInfo(mId.mInstrumentId);
    if (!info)
        return false;
    mId.mVariationIdx = 0;
    if (info->mParameterName.empty())
        return true;
    const auto parameter = mParameters.find(info->mParameterName);
    if (parameter == mParameters.end())
        return false;
    mId.mVariationIdx = SelectedVariation(info->mVariationNames.size(), parameter->second);
    return true;
}

bool PresetData::RemoveReservedStateParameters()
{
    static const std::string reserved = "__STATE__RESERVED__";
    std::vector<std::string> names;
    for (const auto& entry : mStringParameters)
    {
        if (entry.first.size() >= reserved.size() && entry.first.find(reserved) != std::string::npos)
            names.push_back(entry.first);
    }
    return RemoveParameters({}, names);
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"

#include "jucecorvanelib/src/Preset/PresetData.h"

#include "basictools/stlutils/ConstantExpansion.h"
#include "logging/Log.h"

#include <cctype>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace Corvane::JuceCorvaneLib
{

std::uint32_t CurrentInstrumentId = 0;

namespace
{

using PartTable = std::unordered_map<std::int32_t, std::string>;

struct Registry
{
    std::shared_mutex mutex;
    std::unordered_map<std::uint32_t, InstrumentInfo> entries;
};

struct ExemptSet
{
    std::shared_mutex mutex;
    std::unordered_set<std::uint32_t> ids;
};

struct FxSelectorTable
{
    std::shared_mutex mutex;
    std::unordered_map<std::uint32_t, std::pair<std::int32_t, std::int32_t>> selectors;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

ExemptSet& GetExemptSet()
{
    static ExemptSet exempt;
    return exempt;
}

FxSelectorTable& GetFxSelectorTable()
{
    static FxSelectorTable table;
    return table;
}

const PartTable& HostPartPrefixes()
{
    static const PartTable table{{0, ""}, {-1, "_Slot${N}_"}};
    return table;
}

const PartTable& HostPartLabels()
{
    static const PartTable table{{0, ""}, {-1, "Part ${N}"}};
    return table;
}

void LogNotFound(std::uint32_t id)
{
    WriteLog("internal", ELogLevel::Error, "Instrument Id not found: ", static_cast<std::int32_t>(id));
}

// Calls `read` with the entry of `id` under the shared lock and returns what it gives; the
// fallback for id 0 (silently) and for an unknown id (logged).
template <class Result, class Read> Result Lookup(std::uint32_t id, Result fallback, Read read)
{
    if (id == InstrumentRegistry::kNoInstrument)
        return fallback;
    {
        Registry& registry = GetRegistry();
        std::shared_lock<std::shared_mutex> lock(registry.mutex);
        const auto found = registry.entries.find(id);
        if (found != registry.entries.end())
            return read(found->second);
    }
    LogNotFound(id);
    return fallback;
}

std::string ResolvePartName(const PartTable& table, std::int32_t part)
{
    if (const auto own = table.find(part); own != table.end())
        return own->second;
    const auto pattern = table.find(-1);
    if (pattern == table.end())
        return std::string();
    const stlutils::ConstantTable constants{
        {"N", std::to_string(static_cast<std::uint32_t>(part))},
        {"N+1", std::to_string(static_cast<std::uint32_t>(part) + 1U)},
    };
    return stlutils::expand_variables(pattern->second, constants);
}

const std::string& FolderOrProductName(const InstrumentInfo& info)
{
    return info.mFolderName.empty() ? info.mProductName : info.mFolderName;
}

} // namespace

std::vector<std::uint32_t> InstrumentRegistry::GetInstrumentIds()
{
    Registry& registry = GetRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    std::vector<std::uint32_t> ids;
    ids.reserve(registry.entries.size());
    for (const auto& entry : registry.entries)
        ids.push_back(entry.first);
    return ids;
}

bool InstrumentRegistry::HasInstrument(std::uint32_t id)
{
    if (id == kNoInstrument)
        return false;
    Registry& registry = GetRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    return registry.entries.count(id) != 0;
}

bool InstrumentRegistry::IsEffect(std::uint32_t id)
{
    return Lookup(id, false,
                  [](const InstrumentInfo& info)
                  { return info.mCategoryId == InstrumentInfo::kEffectCategory; });
}

std::string InstrumentRegistry::GetName(std::uint32_t id)
{
    return Lookup(id, std::string(), [](const InstrumentInfo& info) { return info.mName; });
}

std::string InstrumentRegistry::GetDisplayName(std::uint32_t id)
{
    return Lookup(id, std::string(),
                  [](const InstrumentInfo& info)
                  { return info.mDisplayName.empty() ? info.mName : info.mDisplayName; });
}

std::string InstrumentRegistry::GetSlug(std::uint32_t id)
{
    return Lookup(id, std::string(), [](const InstrumentInfo& info) { return info.mSlug; });
}

std::int32_t InstrumentRegistry::GetCategoryId(std::uint32_t id)
{
    return Lookup(id, std::int32_t(0), [](const InstrumentInfo& info) { return info.mCategoryId; });
}

std::string InstrumentRegistry::GetDataFolderName(std::uint32_t id)
{
    return Lookup(id, std::string(), [](const InstrumentInfo& info) { return info.mDataFolderName; });
}

std::int32_t InstrumentRegistry::GetVersion(std::uint32_t id)
{
    return Lookup(id, std::int32_t(0),
                  [](const InstrumentInfo& info)
                  { return info.mMajor == 0 ? std::int32_t(1) : info.mMajor; });
}

std::optional<std::uint32_t> InstrumentRegistry::GetBuildNumber(std::uint32_t id)
{
    return Lookup(id, std::optional<std::uint32_t>(),
                  [](const InstrumentInfo& info) { return std::optional<std::uint32_t>(info.mBuild); });
}

std::optional<std::string> InstrumentRegistry::GetVersionString(std::uint32_t id)
{
    return Lookup(id, std::optional<std::string>(),
                  [](const InstrumentInfo& info)
                  {
                      return std::optional<std::string>(
                          std::to_string(info.mMajor) + "." + std::to_string(info.mMinor) + "." +
                          std::to_string(info.mPatch) + "." + std::to_string(info.mBuild));
                  });
}

std::uint32_t InstrumentRegistry::FindIdByFolderName(const std::string& folderName)
{
    Registry& registry = GetRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    for (const auto& [id, info] : registry.entries)
    {
        if (FolderOrProductName(info) == folderName)
            return id;
    }
    return kNoInstrument;
}

std::string InstrumentRegistry::GetTitleName(std::uint32_t id)
{
    return Lookup(id, std::string(),
                  [](const InstrumentInfo& info)
                  {
                      // A product name ending in " V" and an optional number is shown as the
                      // instrument's name with " V".
                      const std::string& product = info.mProductName;
                      std::size_t end = product.size();
                      while (end > 0 && std::isdigit(static_cast<unsigned char>(product[end - 1])) != 0)
                          --end;
                      if (end >= 2 && product[end - 2] == ' ' && product[end - 1] == 'V')
                          return info.mName + " V";
                      return info.mName;
                  });
}

std::string InstrumentRegistry::GetProductName(std::uint32_t id)
{
    return Lookup(id, std::string(), [](const InstrumentInfo& info) { return info.mProductName; });
}

std::string InstrumentRegistry::GetFolderName(std::uint32_t id)
{
    return Lookup(id, std::string(), [](const InstrumentInfo& info) { return FolderOrProductName(info); });
}

std::optional<VariationInfo> InstrumentRegistry::GetVariationInfo(std::uint32_t id)
{
    return Lookup(id, std::optional<VariationInfo>(),
                  [](const InstrumentInfo& info) { return info.mVariationInfo; });
}

std::string InstrumentRegistry::GetVariationName(std::uint32_t id, std::int32_t index)
{
    if (index < 0)
        return std::string();
    return Lookup(id, std::string(),
                  [index](const InstrumentInfo& info)
                  {
                      if (!info.mVariationInfo)
                          return std::string();
                      const auto& names = info.mVariationInfo->mVariationNames;
                      return static_cast<std::size_t>(index) < names.size() ? names[index] : std::string();
                  });
}

std::uint32_t InstrumentRegistry::GetPartCount(std::uint32_t id)
{
    return Lookup(id, std::uint32_t(0), [](const InstrumentInfo& info) { return info.mPartCount; });
}

bool InstrumentRegistry::UsesSamples(std::uint32_t id)
{
    return Lookup(id, false, [](const InstrumentInfo& info) { return info.mUsesSamples; });
}

std::pair<std::string, std::string> InstrumentRegistry::GetPartNames(std::int32_t part, std::uint32_t id)
{
    if (id == kHostInstrumentId)
        return {ResolvePartName(HostPartPrefixes(), part), ResolvePartName(HostPartLabels(), part)};
    // The tables are copied out so that expanding (which may throw) runs without the lock.
    using Tables = std::optional<std::pair<PartTable, PartTable>>;
    const Tables tables =
        Lookup(id, Tables(),
               [](const InstrumentInfo& info)
               { return Tables(std::in_place, info.mPartParameterPrefixes, info.mPartLabels); });
    if (!tables)
        return {};
    return {ResolvePartName(tables->first, part), ResolvePartName(tables->second, part)};
}

std::int32_t InstrumentRegistry::GetBrowserKind(std::optional<std::uint32_t> id)
{
    if (!id)
        return 2;
    return Lookup(*id, std::int32_t(2), [](const InstrumentInfo& info) { return info.mPresetMode; });
}

bool InstrumentRegistry::IsMultiPart(std::uint32_t id)
{
    return Lookup(id, false, [](const InstrumentInfo& info) { return info.mIsMultiPart; });
}

bool InstrumentRegistry::IsExemptFromValidation(std::uint32_t id)
{
    if (id == kNoInstrument)
        return false;
    ExemptSet& exempt = GetExemptSet();
    std::shared_lock<std::shared_mutex> lock(exempt.mutex);
    return exempt.ids.count(id) != 0;
}

void InstrumentRegistry::Register(std::uint32_t id, InstrumentInfo info)
{
    Registry& registry = GetRegistry();
    std::unique_lock<std::shared_mutex> lock(registry.mutex);
    registry.entries.insert_or_assign(id, std::move(info));
}

void InstrumentRegistry::RegisterValidationExempt(std::uint32_t id)
{
    ExemptSet& exempt = GetExemptSet();
    std::unique_lock<std::shared_mutex> lock(exempt.mutex);
    exempt.ids.insert(id);
}

void InstrumentRegistry::RegisterDefaultFxSelectors(std::uint32_t id,
                                                    std::pair<std::int32_t, std::int32_t> selectors)
{
    FxSelectorTable& table = GetFxSelectorTable();
    std::unique_lock<std::shared_mutex> lock(table.mutex);
    table.selectors.insert_or_assign(id, selectors);
}

std::pair<std::int32_t, std::int32_t> GetDefaultFxSelectors(std::uint32_t id)
{
    FxSelectorTable& table = GetFxSelectorTable();
    std::shared_lock<std::shared_mutex> lock(table.mutex);
    const auto found = table.selectors.find(id);
    return found != table.selectors.end() ? found->second : std::pair<std::int32_t, std::int32_t>(5, 7);
}

bool ApplyDefaultFxSelectors(PresetData& preset)
{
    if (preset.mId.mInstrumentId != InstrumentRegistry::kHostInstrumentId || preset.mParts.empty())
        return false;
    const auto [first, second] = GetDefaultFxSelectors(preset.mParts.front().mInstrumentId);
    constexpr float oneTwelfth = 1.0f / 12.0f;
    preset.mParameters["FX1_SELECTOR"] = static_cast<float>(first) * oneTwelfth;
    preset.mParameters["FX2_SELECTOR"] = static_cast<float>(second) * oneTwelfth;
    return true;
}

std::size_t CountVariations(const std::vector<std::string>& values)
{
    std::set<int> distinct{0};
    for (const auto& value : values)
        distinct.insert(std::stoi(value));
    return distinct.size();
}

} // namespace Corvane::JuceCorvaneLib

#pragma once

// Process-wide descriptions of the instruments a hosting product serves, by instrument id.
// This system registers none, so every lookup gives its fallback (id 0 silently, any other id
// with an "internal" error line); the instrument host's (id 60) part names are built in.

#include "jucecorvanelib/src/Preset/InstrumentInfo.h"
#include "jucecorvanelib/src/Preset/VariationInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class PresetData;

// The instrument the running product is; 0 here. A hosting product sets it once, before other
// threads read it.
extern std::uint32_t CurrentInstrumentId;

class InstrumentRegistry
{
public:
    static constexpr std::uint32_t kNoInstrument = 0;
    // The instrument host, whose presets hold slots.
    static constexpr std::uint32_t kHostInstrumentId = 60;

    static std::vector<std::uint32_t> GetInstrumentIds();
    static bool HasInstrument(std::uint32_t id);
    static bool IsEffect(std::uint32_t id);
    static std::string GetName(std::uint32_t id);
    static std::string GetDisplayName(std::uint32_t id);
    static std::string GetSlug(std::uint32_t id);
    static std::int32_t GetCategoryId(std::uint32_t id);
    static std::string GetDataFolderName(std::uint32_t id);
    // Major version, 1 when the registered major is 0.
    static std::int32_t GetVersion(std::uint32_t id);
    static std::optional<std::uint32_t> GetBuildNumber(std::uint32_t id);
    // "major.minor.patch.build".
    static std::optional<std::string> GetVersionString(std::uint32_t id);
    static std::uint32_t FindIdByFolderName(const std::string& folderName);
    static std::string GetTitleName(std::uint32_t id);
    static std::string GetProductName(std::uint32_t id);
    static std::string GetFolderName(std::uint32_t id);
    static std::optional<VariationInfo> GetVariationInfo(std::uint32_t id);
    static std::string GetVariationName(std::uint32_t id, std::int32_t index);
    static std::uint32_t GetPartCount(std::uint32_t id);
    static bool UsesSamples(std::uint32_t id);
    // (parameter prefix, label) of a part; throws CException for a pattern it cannot expand.
    static std::pair<std::string, std::string> GetPartNames(std::int32_t part, std::uint32_t id);
    static std::int32_t GetBrowserKind(std::optional<std::uint32_t> id);
    static bool IsMultiPart(std::uint32_t id);
    static bool IsExemptFromValidation(std::uint32_t id);

    // For a hosting product and tests: each takes its table's lock exclusively and adds or
    // replaces one entry.
    static void Register(std::uint32_t id, InstrumentInfo info);
    static void RegisterValidationExempt(std::uint32_t id);
    static void RegisterDefaultFxSelectors(std::uint32_t id, std::pair<std::int32_t, std::int32_t> selectors);
};

// The two default effect selectors of an instrument, (5, 7) when it has none.
std::pair<std::int32_t, std::int32_t> GetDefaultFxSelectors(std::uint32_t id);
// For a host preset with parts: "FX1_SELECTOR" and "FX2_SELECTOR" := the first part's default
// selectors times 1/12. False, and nothing changes, for any other preset.
bool ApplyDefaultFxSelectors(PresetData& preset);
// The number of distinct values among 0 and the decimal integers of the texts; throws
// std::invalid_argument or std::out_of_range for a text that is not one.
std::size_t CountVariations(const std::vector<std::string>& values);

} // namespace Corvane::JuceCorvaneLib

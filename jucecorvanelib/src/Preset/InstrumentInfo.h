#pragma once

// The description of one instrument as a hosting product registers it: names, version,
// category, folders, parts and variations.

#include "jucecorvanelib/src/Preset/VariationInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace Corvane::JuceCorvaneLib
{

struct InstrumentInfo
{
    // Category id of an effect.
    static constexpr std::int32_t kEffectCategory = 9;
    // Build number of a development build.
    static constexpr std::uint32_t kDevelopmentBuild = 65535;

    std::string mProductName;
    std::string mName;
    std::string mDataFolderName;
    std::int32_t mMajor = 0;
    std::int32_t mMinor = 0;
    std::int32_t mPatch = 0;
    std::uint32_t mBuild = 0;
    std::string mSlug;
    std::int32_t mCategoryId = 0;
    // 0 or 1 restricts the browser to presets of that mode, 2 restricts nothing.
    std::int32_t mPresetMode = 2;
    std::uint32_t mPartCount = 0;
    // Part index to text; the entry for -1 is a pattern ("${N}", "${N+1}") for the others.
    std::unordered_map<std::int32_t, std::string> mPartParameterPrefixes;
    std::unordered_map<std::int32_t, std::string> mPartLabels;
    bool mIsMultiPart = false;
    bool mUsesSamples = false;
    std::string mDisplayName;
    std::string mFolderName;
    std::optional<VariationInfo> mVariationInfo;
};

} // namespace Corvane::JuceCorvaneLib

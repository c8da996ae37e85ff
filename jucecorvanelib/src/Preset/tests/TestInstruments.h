#pragma once

// The instruments the tests register, as a hosting product would: the instrument host (60) with
// two slots, an instrument with four variations, an effect and one with part names of its own.

#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"

namespace TestInstruments
{

constexpr std::uint32_t kHost = 60;
constexpr std::uint32_t kSynth = 12;        // four variations chosen by "Variation"
constexpr std::uint32_t kEffect = 43;       // a reverb
constexpr std::uint32_t kLayered = 70;      // parts of its own: "Main_", "_Layer1_", "_Layer2_"
constexpr std::uint32_t kNoVariations = 71; // an empty variation list

inline void Register()
{
    using namespace Corvane::JuceCorvaneLib;
    InstrumentInfo host;
    host.mProductName = "Loom Host";
    host.mName = "Host";
    host.mMajor = 2;
    host.mMinor = 1;
    host.mPatch = 0;
    host.mBuild = 9;
    host.mPartCount = 2;
    host.mIsMultiPart = true;
    InstrumentRegistry::Register(kHost, host);

    InstrumentInfo synth;
    synth.mProductName = "Tide Synth V3";
    synth.mName = "Tide";
    synth.mFolderName = "TideFolder";
    synth.mMajor = 0;
    synth.mBuild = InstrumentInfo::kDevelopmentBuild;
    synth.mVariationInfo = VariationInfo{{"Soft", "Warm", "Bright", "Hard"}, "Variation"};
    InstrumentRegistry::Register(kSynth, synth);

    InstrumentInfo effect;
    effect.mProductName = "Cave Verb";
    effect.mName = "Cave";
    effect.mCategoryId = InstrumentInfo::kEffectCategory;
    InstrumentRegistry::Register(kEffect, effect);

    InstrumentInfo layered;
    layered.mProductName = "Layers";
    layered.mName = "Layers";
    layered.mPartParameterPrefixes = {{0, "Main_"}, {-1, "_Layer${N}_"}};
    layered.mPartLabels = {{0, "Main"}, {-1, "Layer ${N+1}"}};
    InstrumentRegistry::Register(kLayered, layered);

    InstrumentInfo empty;
    empty.mProductName = "Plain";
    empty.mVariationInfo = VariationInfo{{}, "Variation"};
    InstrumentRegistry::Register(kNoVariations, empty);
}

} // namespace TestInstruments

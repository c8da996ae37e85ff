#include "jucecorvanelib/src/Preset/PresetSaveAsHelper.h"

#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "logging/Log.h"

#include <juce_events/juce_events.h>

#include <chrono>

namespace Corvane::JuceCorvaneLib
{

void PresetSaveAsHelper::CheckCanSaveAsPreset(PresetDataId& presetId, AcceptedCallback accepted)
{
    AskSaveAsName(
        presetId, [this, accepted = std::move(accepted)](bool ok, const std::string& name)
        { juce::MessageManager::callAsync([this, accepted, ok, name] { RunChecks(ok, name, accepted); }); });
}

void PresetSaveAsHelper::RunChecks(bool ok, const std::string& name, const AcceptedCallback& accepted)
{
    // Built before ok is looked at, as a cancelled flow still logs the sound-design line.
    PresetDataId newId = BuildSaveAsPresetId();
    newId.mName = name;
    if (!ok)
        return;
    if (CheckSaveAsStep1(newId) || CheckSaveAsStep2(newId) || CheckSaveAsStep3(newId) ||
        CheckSaveAsStep4(newId))
        return;
    if (accepted)
        accepted(true, newId);
}

PresetDataId PresetSaveAsHelper::BuildSaveAsPresetId()
{
    PresetDataId id = mSourceId;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    id.mStamp = static_cast<std::uint64_t>(micros.count() / 1000000);
    if (mPresetManager->IsSoundDesignMode())
    {
        WriteLog("preset", ELogLevel::Notice, "Sound Design Mode : save into Factory");
        id.mIsFactory = true;
        return id;
    }
    PresetDataId::FillFromHostInstrumentInfo(static_cast<int>(CurrentInstrumentId), id, true);
    id.mIsFactory = false;
    if (mSourceId.mIsFactory)
    {
        id.mOriginalFactory = true;
        id.mOriginalPackName = mSourceId.mPack;
        id.mOriginalPresetName = mSourceId.mName;
    }
    return id;
}

} // namespace Corvane::JuceCorvaneLib

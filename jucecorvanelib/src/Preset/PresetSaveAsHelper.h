#pragma once

// The core of every save-as: asks for a name, builds the new preset's identity from the one
// being saved, runs the four save checks in order on the message thread and hands the accepted
// identity on. The save popup supplies the name entry and the checks.

#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include <functional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class IPresetManager;

class PresetSaveAsHelper
{
public:
    using AcceptedCallback = std::function<void(bool, PresetDataId&)>;
    using NameCallback = std::function<void(bool ok, const std::string& name)>;

    PresetSaveAsHelper(IPresetManager* manager, PresetDataId sourceId)
        : mPresetManager(manager), mSourceId(std::move(sourceId))
    {
    }
    PresetSaveAsHelper(const PresetSaveAsHelper&) = delete;
    PresetSaveAsHelper& operator=(const PresetSaveAsHelper&) = delete;

    // Starts the flow and returns at once; the checks and `accepted` run later on the message thread.
    void CheckCanSaveAsPreset(PresetDataId& presetId, AcceptedCallback accepted);

    // The identity a save-as produces, before the name is set: stamped now, a factory preset in
    // sound-design mode, else a user preset that remembers the factory preset it came from.
    virtual PresetDataId BuildSaveAsPresetId();
    // Each answers true when the save must not go on (having told the user why).
    virtual bool CheckSaveAsStep1(PresetDataId& presetId) = 0;
    virtual bool CheckSaveAsStep2(PresetDataId& presetId) = 0;
    virtual bool CheckSaveAsStep3(PresetDataId& presetId) = 0;
    virtual bool CheckSaveAsStep4(PresetDataId& presetId) = 0;
    // Shows the name entry; calls `onName` once, from any thread, with ok false when cancelled.
    virtual void AskSaveAsName(PresetDataId& presetId, NameCallback onName) = 0;

protected:
    ~PresetSaveAsHelper() = default;

    IPresetManager* mPresetManager;
    PresetDataId mSourceId;

private:
    void RunChecks(bool ok, const std::string& name, const AcceptedCallback& accepted);
};

} // namespace Corvane::JuceCorvaneLib

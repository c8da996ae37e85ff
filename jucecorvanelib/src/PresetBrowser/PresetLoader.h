#pragma once

// Turns a request to load one preset file into one slot into a checked PresetData and has the
// preset manager apply it; a request for a missing file of a part slot unloads that slot. Every
// preset manager owns one loader.

#include "jucecorvanelib/src/PresetBrowser/PresetLoadRequest.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class IPresetManager;
class IPresetParamWrapper;
class PresetData;

class PresetLoader
{
public:
    // Answers of InitPresetToLoad.
    enum EInitResult : int
    {
        eReady = 0,
        eFileMissing = 1,
        eRefused = 2, // unreadable, forbidden instrument, newer or unreadable version, other instrument
    };

    explicit PresetLoader(IPresetManager* owner);
    virtual ~PresetLoader();
    PresetLoader(const PresetLoader&) = delete;
    PresetLoader& operator=(const PresetLoader&) = delete;

    // Loads one preset; failures are logged only. Throws std::runtime_error after the apply when
    // the manager has no browser controller (unless the request's applyMode is non-zero).
    virtual void Load(PresetLoadRequest loadRequest);
    // The manager's ApplyPresetData; true when applying failed.
    virtual bool ApplyToManager(PresetData& preset, const PresetLoadRequest& loadRequest);

    // Takes the request over and fills `out`; an EInitResult.
    int InitPresetToLoad(PresetLoadRequest loadRequest, PresetData& out);
    // Runs the wrapper's preparation, refuses a preset without name or pack and applies it
    // through the wrapper, timed.
    static bool LoadPreset(PresetData& preset, std::int32_t slot, IPresetParamWrapper* wrapper,
                           bool beforeLoadA, std::uint32_t applyMode);

    PresetLoadRequest request;
    IPresetManager* manager = nullptr;
    // Set from the take-over of a request until the load ends, whichever way it ends.
    std::atomic<bool> loading{false};
    std::string mainSlotPath;
    // May change the preset before it is applied.
    std::function<void(std::int32_t slot, PresetData& preset)> onPresetReady;

private:
    void RecordOpeningTime(const std::string& path);
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

// Stand-ins around a preset manager: a browser controller with scripted answers that records
// what it was asked, a parameter wrapper that records slots, an undo history that records
// transactions, a listener that counts notifications, and a manager with switchable modes.

#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvanelib/src/Preset/IPresetUndoHistory.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/PresetLoader.h"

#include <juce_events/juce_events.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace ManagerDoubles
{

using namespace Corvane::JuceCorvaneLib;

class ScriptedController : public PresetBrowserController
{
public:
    void filterPresetList(bool, bool) override { ++filterCalls; }
    bool RefreshPresetList(bool notify) override
    {
        refreshes.push_back(notify);
        return true;
    }
    void AddOrUpdatePreset(const PresetDataId& presetId, const std::string& filePath, bool, bool) override
    {
        added.push_back(presetId.mPack + "/" + presetId.mName + " @ " + filePath);
    }
    bool PresetExists(const PresetDataId& presetId, bool byNameInBank) override
    {
        return byNameInBank ? existingNames.count(presetId.mName) != 0
                            : existingIds.count(presetId.mPack + "/" + presetId.mName) != 0;
    }
    bool PresetNameExists(const std::string& name) override { return existingNames.count(name) != 0; }
    bool BankNameExists(const std::string& name) override { return existingBanks.count(name) != 0; }
    std::string GetPresetsFolder() override { return presetsFolder; }
    std::vector<std::uint32_t> GetInstrumentIds() override { return instrumentIds; }
    std::string GetPresetPath(const PresetDataId& presetId, bool) override
    {
        const auto found = paths.find(presetId.mName);
        return found == paths.end() ? std::string() : found->second;
    }
    void PresetLoaded(bool partSlot) override { loaded.push_back(partSlot); }

    std::set<std::string> existingIds; // "pack/name"
    std::set<std::string> existingNames;
    std::set<std::string> existingBanks;
    std::string presetsFolder;
    std::vector<std::uint32_t> instrumentIds;
    std::map<std::string, std::string> paths;
    std::vector<bool> refreshes;
    std::vector<bool> loaded;
    std::vector<std::string> added;
    int filterCalls = 0;
};

class RecordingWrapper : public IPresetParamWrapper
{
public:
    explicit RecordingWrapper(IPresetManager* manager) : IPresetParamWrapper(manager) {}

    void SetParameterFromPreset(const PresetData& preset, std::uint32_t paramId, std::uint32_t) override
    {
        const auto found = preset.mParameters.find(GetParameterKey(paramId));
        set.push_back(found == preset.mParameters.end() ? -1.0f : found->second);
    }
    void StoreParameterInPreset(PresetData& preset, std::uint32_t paramId) override
    {
        preset.mParameters[GetParameterKey(paramId)] = 0.5f;
    }
    std::string GetParameterName(std::uint32_t paramId) override
    {
        return "Param " + std::to_string(paramId);
    }
    std::string GetParameterKey(std::uint32_t paramId) override { return "P" + std::to_string(paramId); }
    std::int32_t GetParameterPart(std::uint32_t) override { return 0; }
    std::vector<std::uint32_t> GetParameterIds(std::uint32_t slot, std::uint32_t) override
    {
        idSlots.push_back(slot);
        return {1, 2};
    }
    bool OnLoadSlot(PresetData&, std::uint32_t slot, std::uint32_t) override
    {
        loadedSlots.push_back(slot);
        return true;
    }

    std::vector<std::uint32_t> idSlots;
    std::vector<std::uint32_t> loadedSlots;
    std::vector<float> set;
};

class RecordingHistory : public IPresetUndoHistory
{
public:
    bool IsTransactionOpen() const override { return open; }
    void OpenTransaction(const std::string& name, bool) override
    {
        opened.push_back(name);
        open = true;
    }
    void CloseTransaction(bool flag) override
    {
        closed.push_back(flag);
        open = false;
    }

    bool open = false;
    std::vector<std::string> opened;
    std::vector<bool> closed;
};

class TestManager : public IPresetManager
{
public:
    explicit TestManager(bool withWrapper = true) : IPresetManager(std::make_unique<PresetLoader>(this), 0)
    {
        if (withWrapper)
            mPresetParamWrapper = std::make_unique<RecordingWrapper>(this);
    }

    bool IsSoundDesignMode() override { return soundDesign; }
    bool IsPreviewMode() override { return preview; }
    IPresetUndoHistory* GetUndoManager() override { return history; }

    RecordingWrapper& Wrapper() { return static_cast<RecordingWrapper&>(*mPresetParamWrapper); }
    ScriptedController& InstallController()
    {
        mPresetBrowserController = std::make_unique<ScriptedController>();
        mPresetBrowserController->presetManager = this;
        return static_cast<ScriptedController&>(*mPresetBrowserController);
    }

    bool soundDesign = false;
    bool preview = false;
    IPresetUndoHistory* history = nullptr;
};

class CountingListener : public IPresetManager::IListener
{
public:
    explicit CountingListener(IPresetManager& manager) : IListener(manager) {}

    void OnCurrentPresetChanged() override { Record(2); }
    void OnPresetStructureChanged() override { Record(1); }
    void OnPartPresetChanged(const PresetDataId& presetId, std::uint32_t part,
                             std::uint32_t subIndex) override
    {
        Record(0);
        partName = presetId.mName;
        lastPart = part;
        lastSubIndex = subIndex;
    }

    std::vector<int> codes;
    std::string partName;
    std::uint32_t lastPart = 0;
    std::uint32_t lastSubIndex = 0;
    bool offMessageThread = false;

private:
    void Record(int code)
    {
        codes.push_back(code);
        if (!juce::MessageManager::getInstance()->isThisTheMessageThread())
            offMessageThread = true;
    }
};

// Runs the message loop on this (the message) thread until the condition holds or time is up.
template <typename Condition> bool PumpUntil(Condition condition)
{
    for (int i = 0; i < 500 && !condition(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    return condition();
}

} // namespace ManagerDoubles

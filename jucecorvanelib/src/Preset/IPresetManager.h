#pragma once

// The one object through which every preset-aware component reaches the product it runs in: it
// holds the edited preset with its modified flag, current part and path, loads, converts, saves,
// imports and exports presets, and tells its listeners on the message thread. Products override
// the hooks they support; the defaults answer "no" and do nothing.

#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetExportResult.h"
#include "jucecorvanelib/src/Preset/SaveCheckResult.h"
#include "jucecorvanelib/src/Preset/SaveFileResult.h"
#include "jucecorvanelib/src/PresetBrowser/PresetLoadRequest.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class FileToExport;
class FileToImport;
class IPresetManagerMessageListener;
class IPresetParamWrapper;
class IPresetUndoHistory;
class IUndoSystem;
class PresetBrowserController;
class PresetLoader;

class IPresetManager
{
public:
    // Notification codes of PostPresetManagerMessage.
    enum EMessageCode : int
    {
        ePartPresetChanged = 0,
        ePresetStructureChanged = 1,
        eCurrentPresetChanged = 2,
    };
    static constexpr std::uint32_t kNoSubIndex = 0xFFFFFFFF;

    // Told of the manager's changes, always on the message thread. A listener enters the
    // manager's set when it is constructed and leaves it when it is destroyed.
    class IListener
    {
    public:
        explicit IListener(IPresetManager& manager);
        virtual ~IListener();
        IListener(const IListener&) = delete;
        IListener& operator=(const IListener&) = delete;

        virtual void OnCurrentPresetChanged() = 0;
        virtual void OnPresetStructureChanged() = 0;
        virtual void OnPresetListChanged() {}
        virtual void OnPartPresetChanged(const PresetDataId& /*presetId*/, std::uint32_t /*part*/,
                                         std::uint32_t /*subIndex*/)
        {
        }

    protected:
        IPresetManager& mListenedManager;
    };

    IPresetManager(std::unique_ptr<PresetLoader> presetLoader, std::int32_t instrumentId);
    virtual ~IPresetManager();
    IPresetManager(const IPresetManager&) = delete;
    IPresetManager& operator=(const IPresetManager&) = delete;

    // Permissions and modes.
    virtual bool CanModifyPreset(const PresetDataId& presetId);
    virtual bool CanLoadPresetIntoSlot(const PresetDataId& /*presetId*/, std::int32_t /*part*/,
                                       std::uint32_t /*slot*/, bool /*flag*/)
    {
        return true;
    }
    virtual bool CanLoadPreset(const PresetDataId& /*presetId*/) { return true; }
    virtual bool IsPreviewMode() { return false; }
    virtual void SignOut() {}
    virtual void ReportUsageEventWithData(const std::string& /*category*/, const std::string& /*action*/,
                                          const nlohmann::json& /*data*/, bool /*flag*/)
    {
    }
    virtual void ReportUsageEvent(const std::string& /*category*/, const std::string& /*action*/,
                                  bool /*flag*/)
    {
    }
    virtual bool IsSoundDesignMode() { return false; }
    virtual void SetSoundDesignMode(bool /*on*/) {}
    virtual bool IsSoundDesignModeAvailable() { return false; }
    virtual bool IsValidatorMode() { return false; }
    // Chooses which of the wrapper's two preparations runs before a load.
    virtual bool GetPreLoadOption() { return false; }
    virtual void SetParametersFromPresetState(bool /*begin*/, std::uint32_t /*part*/) {}
    virtual bool GetUserFlag() { return mUserFlag; }
    virtual void SetUserFlag(bool flag) { mUserFlag = flag; }
    virtual void OnCurrentPartStructureChanged(std::uint32_t /*part*/) {}

    // The edited preset.
    virtual void LoadPresetThroughLoader(PresetLoadRequest request);
    virtual void SetCurrentPreset(const PresetData& preset, const std::string& path, std::uint32_t slot);
    virtual void SetCurrentPresetFavorite(bool favorite) { mCurrentEditedPreset.mId.mIsFavorite = favorite; }
    virtual void ClearCurrentPresetComment() { mCurrentEditedPreset.mId.mComment.clear(); }
    virtual void NotifyPartPresetSelected(const PresetDataId& unread, std::uint32_t part,
                                          std::uint32_t subIndex);
    // Applies a checked preset through the loader and the wrapper; throws CException without a wrapper.
    virtual bool LoadPreset(PresetData& preset, const PresetLoadRequest& request);
    virtual bool SavePreset(const PresetData& preset, std::uint32_t slot, bool makeCurrent);
    virtual std::string GetProductName();
    virtual bool ConvertSingleOnSlot1ToMulti();
    virtual bool TurnMultiToSingle(std::uint32_t removedSlot);
    virtual void SetCurrentPart(std::uint32_t part) { mCurrentPart = part; }
    virtual PresetData GetInitPreset() { return PresetData(); }
    virtual void ConvertCurrentEditedPresetFromSingleToMulti(bool copyToAllParts);
    virtual void ConvertCurrentEditedPresetFromMultiToSingle();
    virtual PresetData GetPresetDataFromParams() { return GetPresetDataFromParamsOfPart(0); }
    virtual PresetData GetPresetDataFromParamsOfPart(std::uint32_t part);

    // Temporary preset files under the user presets root's "tmp"; the written path comes back in `path`.
    virtual bool WriteTemporaryPreset(std::string& path);
    virtual bool WriteTemporaryPresetOfPart(std::string& path, std::uint32_t part);
    virtual bool WriteTemporaryPresetFromFile(std::string& path, std::uint32_t part,
                                              const std::string& sourcePath, std::uint32_t subPart);
    virtual bool WriteTemporaryPresetData(std::string& path, const PresetData& preset);

    virtual bool ImportSysexFile(const std::string& /*path*/, const std::vector<std::string>& /*texts*/)
    {
        return false;
    }
    virtual bool SupportsSysexImport() { return false; }
    virtual bool GetPreferenceFloat(const std::string& /*key*/, float& /*value*/) { return false; }
    virtual void SetPreferenceFloat(const std::string& /*key*/, float /*value*/) {}
    virtual bool GetPreferenceString(const std::string& /*key*/, std::string& /*value*/) { return false; }
    virtual void SetPreferenceString(const std::string& /*key*/, const std::string& /*value*/) {}
    virtual void CollectFilesToExport(PresetData& /*preset*/, std::vector<FileToExport>& /*files*/,
                                      bool /*inApp*/)
    {
    }
    virtual void ProcessImportedFiles(PresetData& /*preset*/, std::vector<FileToImport>& /*files*/,
                                      bool /*flag*/)
    {
    }

    // Parameters through the wrapper; the texts are empty without one.
    virtual std::string GetParameterName(std::uint32_t paramId);
    virtual std::string GetParameterKey(std::uint32_t paramId);
    virtual std::vector<std::uint32_t> GetParameterIds(std::uint32_t slot);
    virtual std::pair<std::string, std::string> FormatParameterValue(const std::string& name, float value);
    virtual std::string GetParameterDisplayName(const std::string& name) { return name; }
    virtual std::vector<std::uint32_t> GetParameterIdsAfterRefresh(std::uint32_t slot);

    virtual IPresetUndoHistory* GetUndoManager() { return nullptr; }
    // The undo system that the undo panel and the history list show; none by default.
    virtual IUndoSystem* GetUndoSystem() { return nullptr; }
    virtual void OnPresetLoadStart(std::uint32_t /*slot*/) {}
    virtual void OnCurrentPresetReplaced() {}
    virtual void OnHistoryTransactionClosing() {}

    // Delivers a notification: at once on the message thread, else posted to it.
    void PostPresetManagerMessage(int code);
    // Throws CException when no parameter wrapper is installed.
    void CheckPresetParamWrapper() const;
    // The parent folder of the browser controller's folder; the user's presets root without a
    // browser or when the browser names no folder.
    std::string GetUserPresetsRoot();
    void SetPartPresetName(const std::string& name, std::uint32_t part, std::uint32_t subIndex);
    void SetCurrentPresetParts(const std::vector<PresetDataId>& parts);
    bool LoadPresetIntoSlot(const PresetDataId& presetId, std::int32_t part, std::uint32_t slot, bool flag);
    PresetData GetSinglePresetFromSlot(const PresetDataId& presetId, std::uint32_t slot);
    SaveCheckResult ValidateBeforeSave(const PresetDataId& presetId);
    SaveFileResult SavePresetFileAndUpdatePresetList(const PresetData& preset, std::uint32_t slot,
                                                     bool skipParameterSync, int refreshOption);
    // Saves imported presets into the user library under a free bank name; the list is refreshed
    // once, at the end.
    void AddPresetsToDataBase(std::vector<PresetData>& presets, bool skipParameterSync);
    PresetExportResult Export(const std::string& path, std::vector<PresetData> presets);
    // Reads a bank; its additional files go under the user presets root.
    bool Import(const std::string& path, std::vector<PresetData>& presets, std::vector<PresetDataId>& failed);
    std::optional<PresetData> ReadPresetData(const PresetDataId& presetId);
    bool IsPresetUnderInstrumentFolder(const PresetDataId& presetId);
    bool IsPresetInstrumentAvailable(const PresetData& preset);

    std::set<IListener*> mListeners;
    std::unique_ptr<IPresetManagerMessageListener> mMessageListener;
    std::string mUserPresetsFolder = "./";
    std::unique_ptr<PresetBrowserController> mPresetBrowserController;
    std::unique_ptr<PresetLoader> mPresetLoader;
    PresetData mCurrentEditedPreset;
    bool mIsCurrentPresetModified = false;
    std::string mCurrentPresetPath;
    std::uint32_t mLoadSlot = 0;
    std::uint32_t mCurrentPart = 0;
    std::unique_ptr<IPresetParamWrapper> mPresetParamWrapper;
    bool mListRefreshSuspended = false;
    PresetDataId mNotifiedPresetId;
    std::uint32_t mNotifiedPart = 0;
    std::uint32_t mNotifiedSubIndex = kNoSubIndex;
    bool mUserFlag = false;
    std::string mResourcesFolder;
    std::int32_t mInstrumentId;

private:
    friend class IPresetManagerMessageListener;
    void DeliverMessage(int code);
    // The part list the conversions and slot loads work on, with the id that owns it.
    std::pair<PresetDataId*, std::vector<PresetDataId>*> GetConversionTarget();
    // The folder user presets and a bank's additional files go under: the browser's choice, else
    // the user presets folder member.
    std::string GetSaveRoot();
    bool WriteTemporary(PresetData& preset, std::string& path);
};

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/Preset/IPresetManager.h"

#include "basictools/CException.h"
#include "basictools/Resources.h"
#include "basictools/stlutils/PathUtils.h"
#include "jucecorvanelib/src/Preset/IPresetManagerMessageListener.h"
#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/PresetLoader.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace Corvane::JuceCorvaneLib
{

IPresetManager::IListener::IListener(IPresetManager& manager) : mListenedManager(manager)
{
    manager.mListeners.insert(this);
}

IPresetManager::IListener::~IListener()
{
    mListenedManager.mListeners.erase(this);
}

IPresetManager::IPresetManager(std::unique_ptr<PresetLoader> presetLoader, std::int32_t instrumentId)
    : mMessageListener(std::make_unique<IPresetManagerMessageListener>(this)),
      mPresetLoader(std::move(presetLoader)),
      mResourcesFolder(CSingleton<Resources>::getInstance()->GetResourcesFolder()),
      mInstrumentId(instrumentId)
{
}

// The members go in the reverse order of their declaration, as the interface promises.
IPresetManager::~IPresetManager() = default;

bool IPresetManager::CanModifyPreset(const PresetDataId& presetId)
{
    if (CurrentInstrumentId == InstrumentRegistry::kHostInstrumentId &&
        ((presetId.mRuntimeValue & 0xFF) != 0 || presetId.mInstrumentId == 1))
        return false;
    if (presetId.mIsFactory && !IsSoundDesignMode())
        return false;
    return true;
}

void IPresetManager::LoadPresetThroughLoader(PresetLoadRequest request)
{
    mPresetLoader->Load(std::move(request));
}

std::string IPresetManager::GetProductName()
{
    return InstrumentRegistry::GetProductName(CurrentInstrumentId);
}

PresetData IPresetManager::GetPresetDataFromParamsOfPart(std::uint32_t part)
{
    mPresetParamWrapper->UpdateCurrentState();
    return mPresetParamWrapper->GetCurrentPresetData(part, 0);
}

std::string IPresetManager::GetParameterName(std::uint32_t paramId)
{
    return mPresetParamWrapper ? mPresetParamWrapper->GetParameterName(paramId) : std::string();
}

std::string IPresetManager::GetParameterKey(std::uint32_t paramId)
{
    return mPresetParamWrapper ? mPresetParamWrapper->GetParameterKey(paramId) : std::string();
}

std::vector<std::uint32_t> IPresetManager::GetParameterIds(std::uint32_t slot)
{
    return mPresetParamWrapper->GetParameterIds(slot, 0);
}

std::pair<std::string, std::string> IPresetManager::FormatParameterValue(const std::string& name, float value)
{
    return {name, std::to_string(value)};
}

std::vector<std::uint32_t> IPresetManager::GetParameterIdsAfterRefresh(std::uint32_t slot)
{
    mPresetParamWrapper->RefreshParameters();
    return mPresetParamWrapper->GetParameterIds(slot, 0);
}

void IPresetManager::PostPresetManagerMessage(int code)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager != nullptr && messageManager->isThisTheMessageThread())
    {
        DeliverMessage(code);
        return;
    }
    mMessageListener->postMessage(new IPresetManagerMessageListener::Message(code));
}

void IPresetManager::DeliverMessage(int code)
{
    if (code < ePartPresetChanged || code > eCurrentPresetChanged)
        return;
    // A copy: a listener may leave the set while it is told.
    const auto listeners = mListeners;
    for (IListener* listener : listeners)
    {
        if (mListeners.count(listener) == 0)
            continue;
        switch (code)
        {
        case eCurrentPresetChanged:
            listener->OnCurrentPresetChanged();
            break;
        case ePresetStructureChanged:
            listener->OnPresetStructureChanged();
            break;
        default:
            listener->OnPartPresetChanged(mNotifiedPresetId, mNotifiedPart, mNotifiedSubIndex);
            break;
        }
    }
}

void IPresetManager::CheckPresetParamWrapper() const
{
    if (!mPresetParamWrapper)
        throw CException("You need to define a mPresetParamWrapper to use this function ",
                         "jucecorvanelib/src/Preset/IPresetManager", __LINE__);
}

std::string IPresetManager::GetUserPresetsRoot()
{
    // A browser without a folder must not send presets to the file system's root.
    const std::string folder =
        mPresetBrowserController ? mPresetBrowserController->GetPresetsFolder() : std::string();
    const std::string parent = folder.empty() ? std::string() : stlutils::get_parent_folder(folder);
    return parent.empty() ? GetPresetsRootPath() : parent;
}

bool IPresetManager::LoadPreset(PresetData& preset, const PresetLoadRequest& request)
{
    CheckPresetParamWrapper();
    const bool loaded = PresetLoader::LoadPreset(preset, request.slot, mPresetParamWrapper.get(),
                                                 GetPreLoadOption(), request.applyMode);
    if (loaded)
    {
        SetCurrentPreset(preset, request.path, static_cast<std::uint32_t>(request.slot));
        if (mPresetBrowserController)
            mPresetBrowserController->PresetApplied(preset);
    }
    return loaded;
}

std::optional<PresetData> IPresetManager::ReadPresetData(const PresetDataId& presetId)
{
    if (!mPresetBrowserController)
        return std::nullopt;
    const std::string path = mPresetBrowserController->GetPresetPath(presetId, true);
    if (path.empty())
        return std::nullopt;
    PresetData preset;
    if (!PresetData::ReadPresetFile(path, preset, ReadCheckFileSystem | ReadUpgrade))
        return std::nullopt;
    return preset;
}

bool IPresetManager::IsPresetUnderInstrumentFolder(const PresetDataId& presetId)
{
    const std::string folder =
        GetUserPresetsRoot() + "/" + InstrumentRegistry::GetFolderName(presetId.mInstrumentId);
    std::error_code error;
    return std::filesystem::is_regular_file(
        PresetData::BuildPresetFilePath(presetId, folder, presetId.mIsFactory), error);
}

bool IPresetManager::IsPresetInstrumentAvailable(const PresetData& preset)
{
    const std::vector<unsigned> ids = preset.GetInstrumentIds();
    std::vector<std::uint32_t> known = mPresetBrowserController ? mPresetBrowserController->GetInstrumentIds()
                                                                : InstrumentRegistry::GetInstrumentIds();
    if (known.empty())
        return std::any_of(ids.begin(), ids.end(), [](unsigned id) { return id != 0; });
    return std::any_of(ids.begin(), ids.end(),
                       [&known](unsigned id)
                       { return id != 0 && std::find(known.begin(), known.end(), id) != known.end(); });
}

} // namespace Corvane::JuceCorvaneLib

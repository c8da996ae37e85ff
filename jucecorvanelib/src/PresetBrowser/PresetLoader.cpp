#include "jucecorvanelib/src/PresetBrowser/PresetLoader.h"

#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"
#include "jucecorvanelib/src/Preset/IPresetManager.h"
#include "jucecorvanelib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetFilePaths.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Corvane::JuceCorvaneLib
{

namespace
{

const char* const kCategory = "preset";

// Clears the flag however the load ends, so that the toolbar never waits for a load that failed.
class LoadingGuard
{
public:
    explicit LoadingGuard(std::atomic<bool>& flag) : mFlag(flag) {}
    ~LoadingGuard() { mFlag.exchange(false); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;

private:
    std::atomic<bool>& mFlag;
};

std::string InstrumentNames(const PresetData& preset)
{
    std::string names;
    for (const unsigned id : preset.GetInstrumentIds())
        names += (names.empty() ? "" : ", ") + InstrumentRegistry::GetName(id);
    return names;
}

} // namespace

PresetLoader::PresetLoader(IPresetManager* owner) : manager(owner) {}

PresetLoader::~PresetLoader() = default;

void PresetLoader::Load(PresetLoadRequest loadRequest)
{
    LoadingGuard guard(loading);
    PresetData preset;
    if (InitPresetToLoad(std::move(loadRequest), preset) != eReady)
        return;
    if (preset.mId.mName.empty() || preset.mId.mPack.empty())
        return;
    if (request.slot == 0)
    {
        if (request.path.empty())
            return;
        mainSlotPath = request.path;
    }
    ApplyToManager(preset, request);
    loading.exchange(false);
    if (request.applyMode != 0)
        return;
    if (request.notifyListeners)
    {
        manager->mIsCurrentPresetModified = true;
        const auto listeners = manager->mListeners;
        for (IPresetManager::IListener* listener : listeners)
            listener->OnPresetStructureChanged();
    }
    if (!manager->mPresetBrowserController)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    manager->mPresetBrowserController->PresetLoaded(request.slot != 0);
}

bool PresetLoader::ApplyToManager(PresetData& preset, const PresetLoadRequest& loadRequest)
{
    return !manager->LoadPreset(preset, loadRequest);
}

int PresetLoader::InitPresetToLoad(PresetLoadRequest loadRequest, PresetData& out)
{
    loading.exchange(false);
    request = std::move(loadRequest);
    loading.exchange(true);
    const auto slot = static_cast<std::uint32_t>(request.slot);
    manager->OnPresetLoadStart(slot);

    std::error_code error;
    const auto status = std::filesystem::status(request.path, error);
    const bool exists = !error && status.type() != std::filesystem::file_type::not_found;
    if (slot != 0 && !exists)
    {
        // The request unloads a part slot: the current multi preset without it.
        out = manager->mCurrentEditedPreset;
        if (out.mId.mName.empty())
            out.mId.mName = "Tmp";
        out.mId.mMode = PresetDataId::eMode_Multi;
        out.RemoveSlot(slot);
    }
    else
    {
        if (!exists)
        {
            PRESET_LOG_ERROR(kCategory,
                             "Error preset file does not exist at path: ", QuotedPath(request.path));
            return eFileMissing;
        }
        if (!PresetData::ReadPresetFile(request.path, out, request.readFlags))
        {
            PRESET_LOG_ERROR(kCategory, "Error could not read preset file");
            return eRefused;
        }
        if (!manager->IsPresetInstrumentAvailable(out))
        {
            PRESET_LOG_ERROR(kCategory, "Error preset includes forbidden instrument: ", InstrumentNames(out));
            return eRefused;
        }
        const std::string& version = out.mId.mInstrumentVersion;
        const auto point = version.find('.');
        if (point != std::string::npos)
        {
            int major = 0;
            try
            {
                major = std::stoi(version.substr(0, point));
            }
            catch (const std::exception& failure)
            {
                PRESET_LOG_ERROR(
                    kCategory,
                    "Error while checking if the current plugin's version is compatible with the "
                    "preset's version",
                    failure.what());
                return eRefused;
            }
            const std::int32_t instrumentVersion = InstrumentRegistry::GetVersion(out.mId.mInstrumentId);
            if (major > instrumentVersion)
            {
                PRESET_LOG_ERROR(kCategory, "Error instrument preset version mismatch: ", major, " > ",
                                 instrumentVersion);
                return eRefused;
            }
        }
        const auto target = static_cast<std::uint32_t>(request.targetInstrument);
        if (out.mId.mPlaylistPreset != 0 && !InstrumentRegistry::IsMultiPart(target) &&
            InstrumentRegistry::IsMultiPart(out.mId.mInstrumentId))
        {
            WriteLog(kCategory, ELogLevel::Warning, SL_SOURCE_FILE, ":", __LINE__, " [", __func__, "] ",
                     "Loading a playlist Varnexa preset into a single product: automatic conversion done");
            out.ConvertVarNexaSlotToPluginSingle(1, false);
            if (out.mId.mInstrumentId != target)
            {
                const std::string name = InstrumentRegistry::GetName(out.mId.mInstrumentId);
                PRESET_LOG_ERROR(kCategory, "Preset converted coming from instrument ",
                                 name.empty() ? std::to_string(out.mId.mInstrumentId) : name);
                return eRefused;
            }
        }
        PresetData::UpgradePresetData(out);
    }
    if (onPresetReady)
        onPresetReady(request.slot, out);

    if (slot == 0)
    {
        mainSlotPath.clear();
        if (manager->mPresetBrowserController)
            RecordOpeningTime(request.path);
        return eReady;
    }
    manager->mIsCurrentPresetModified = true;
    if (!manager->mListeners.empty())
    {
        manager->mNotifiedPresetId = manager->mCurrentEditedPreset.mId;
        manager->mNotifiedPart = slot;
        manager->mNotifiedSubIndex = IPresetManager::kNoSubIndex;
        manager->PostPresetManagerMessage(IPresetManager::ePartPresetChanged);
    }
    return eReady;
}

bool PresetLoader::LoadPreset(PresetData& preset, std::int32_t slot, IPresetParamWrapper* wrapper,
                              bool beforeLoadA, std::uint32_t applyMode)
{
    if (beforeLoadA)
        wrapper->BeforeLoadA();
    else
        wrapper->BeforeLoadB();
    if (preset.mId.mName.empty() || preset.mId.mPack.empty())
    {
        PRESET_LOG_ERROR(kCategory,
                         "can not load a preset that has no bank nor preset name : ", preset.mId.ToString());
        return false;
    }
    CTiming timing("PresetLoader::LoadPreset " + preset.ToString(), static_cast<int>(ELogLevel::Info));
    return wrapper->LoadPresetInSlot(preset, static_cast<std::uint32_t>(slot), applyMode);
}

void PresetLoader::RecordOpeningTime(const std::string& path)
{
    std::error_code error;
    std::string canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error).string();
    if (error)
        canonical = path;
    Database& database = manager->mPresetBrowserController->GetDatabase();
    std::string keyText;
    RowTarget<std::string> target{&keyText};
    database.execute("SELECT key_id FROM Preset_Id WHERE file_path=?", SqlValues{canonical},
                     SingleTextRowReader, &target);
    std::int64_t key = 0;
    try
    {
        key = keyText.empty() ? 0 : std::stoll(keyText);
    }
    catch (const std::exception&)
    {
        key = 0;
    }
    if (key <= 0)
        return;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    database.execute("UPDATE Preset_Id SET time_last_open=? WHERE key_id = ?",
                     SqlValues{std::to_string(seconds), key});
}

} // namespace Corvane::JuceCorvaneLib

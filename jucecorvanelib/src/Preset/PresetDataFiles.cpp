// Reading, completing, writing and checking preset files.

#include "basictools/AtomicFile.h"
#include "basictools/ConfinedPath.h"
#include "basictools/StandardFolders.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetConstants.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataFactoryModified.h"
#include "jucecorvanelib/src/Preset/PresetDataParseHelper.h"
#include "jucecorvanelib/src/Preset/PresetFilePaths.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvane::JuceCorvaneLib
{

namespace fs = std::filesystem;

namespace
{

constexpr const char* kCategory = "preset";

bool SameParameters(const PresetData& read, const PresetData& written)
{
    if (read.mParameters.size() != written.mParameters.size())
        return false;
    auto w = written.mParameters.begin();
    for (auto r = read.mParameters.begin(); r != read.mParameters.end(); ++r, ++w)
    {
        if (r->first != w->first || !(std::fabs(r->second - w->second) < 1e-5f))
        {
            WriteLog(kCategory, ELogLevel::Info, "Preset are different ", r->first, " : ", r->second,
                     " =/= ", w->first, " : ", w->second);
            return false;
        }
    }
    return true;
}

bool SamePreset(const PresetData& read, const PresetData& written)
{
    return read.mId == written.mId && SameParameters(read, written) &&
           read.mStringParameters == written.mStringParameters && read.mParts == written.mParts &&
           read.mSubParts == written.mSubParts;
}

// Reads the file at `path` into `preset`; throws when it cannot.
void ReadWholeFile(const std::string& path, PresetData& preset)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + QuotedPath(path));
    PresetData::ReadFromStream(preset, in);
}

// A preset is saved only with a name and a pack that are plain file names.
bool CheckSaveableName(const PresetDataId& id)
{
    if (id.mName.empty() || id.mPack.empty())
    {
        PRESET_LOG_ERROR(kCategory,
                         "can not save a preset that has no pack nor preset name : ", id.ToString());
        return false;
    }
    if (!IsPlainPathComponent(id.mName) || !IsPlainPathComponent(id.mPack))
    {
        PRESET_LOG_ERROR(
            kCategory,
            "can not save a preset whose pack or preset name is no plain file name : ", id.ToString());
        return false;
    }
    return true;
}

} // namespace

std::string GetPresetsRootPath()
{
    const std::string root = GetUserConfigFolder() + "Presets";
    std::error_code ignored;
    fs::create_directories(root, ignored);
    WriteLog("description", ELogLevel::Info, "[CONF] Presets located on ", root);
    return root;
}

std::string GetDefaultPresetPath(const std::string& suffix)
{
    const bool effect = CurrentInstrumentId != 0 && InstrumentRegistry::IsEffect(CurrentInstrumentId);
    return GetPresetsRootPath() + "/" + kTmpFolderName + "/defaultpreset" +
           (effect ? suffix : std::string()) + ".pref";
}

std::string GetUserPackImagesFolder()
{
    const std::string folder = GetUserConfigFolder() + "images/zj6_images/packs";
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

bool PresetData::ReadPresetId(const std::string& path, PresetDataId& id, unsigned flags)
{
    try
    {
        std::ifstream in(path, std::ios::binary);
        PresetDataParseHelper helper;
        PresetDataParseHelper::ReadFromStream(helper, in);
        id = helper.mId;
        if ((flags & ReadCheckFileSystem) != 0)
            CheckPresetDataAgainstFileSystem(path, id);
        if (id.mIsFactory)
            ReadFactoryEditInfo(path, id);
        if ((flags & ReadUpgrade) != 0)
            id.ConvertLegacyTaxonomy();
        return true;
    }
    catch (const std::exception& error)
    {
        PRESET_LOG_ERROR(kCategory, "Invalid preset : could not read data \"", QuotedPath(path),
                         "\" with error : ", error.what());
    }
    catch (...)
    {
        PRESET_LOG_ERROR(kCategory, "Invalid preset : could not read data \"", QuotedPath(path), "\"");
    }
    return false;
}

bool PresetData::ReadPresetFile(const std::string& path, PresetData& preset, unsigned flags)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        PRESET_LOG_ERROR(kCategory, "Could not read preset. File not found: ", QuotedPath(path));
        return false;
    }
    try
    {
        ReadFromStream(preset, in);
        if ((flags & ReadCheckFileSystem) != 0)
            CheckPresetDataAgainstFileSystem(path, preset.mId);
        if (preset.mId.mIsFactory)
            ReadFactoryEditInfo(path, preset.mId);
        if (preset.mId.mVariationIdx == -1)
            preset.UpdateOwnVariationIndex();
        const PresetDataId& id = preset.mId;
        const bool part1 = id.mInstrumentPart1 != 0 && !id.mInstVersionPart1.empty();
        const bool part2 = id.mInstrumentPart2 != 0 && !id.mInstVersionPart2.empty();
        if (InstrumentRegistry::IsMultiPart(id.mInstrumentId) && !part1 && !part2)
            preset.UpdatePartInfo();
        if ((flags & ReadUpgrade) != 0)
            UpgradePresetData(preset);
        WriteLog(kCategory, ELogLevel::Info, "+ preset ", preset.mId.mName, " in bank ", preset.mId.mPack,
                 " from file ", QuotedPath(path));
        return true;
    }
    catch (const std::exception& error)
    {
        PRESET_LOG_ERROR(kCategory, "Invalid preset : could not read data \"", QuotedPath(path),
                         "\" with error : ", error.what());
    }
    catch (...)
    {
        PRESET_LOG_ERROR(kCategory, "Invalid preset : could not read data \"", QuotedPath(path), "\"");
    }
    return false;
}

bool PresetData::WritePresetFile(const std::string& path, PresetData& preset)
{
    if (path.empty())
    {
        PRESET_LOG_ERROR(kCategory, "Couldn't write preset file, empty path");
        return false;
    }
    std::error_code error;
    if (fs::symlink_status(path, error).type() != fs::file_type::not_found && !error)
        WriteLog(kCategory, ELogLevel::Info, "Writing preset to a file that already exists.",
                 QuotedPath(path));
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, error);

    std::ostringstream archive;
    try
    {
        WriteToStream(preset, archive);
    }
    catch (const std::exception& failure)
    {
        PRESET_LOG_ERROR(kCategory, "Failed to write data to ", QuotedPath(path),
                         " with error : ", failure.what());
        return false;
    }
    WriteLog(kCategory, ELogLevel::Notice, "save preset to file : ", path);

    bool differs = false;
    const auto check = [&preset, &path, &differs](const std::string& temporary)
    {
        try
        {
            PresetData read;
            ReadWholeFile(temporary, read);
            differs = !SamePreset(read, preset);
            return !differs;
        }
        catch (const std::exception& failure)
        {
            PRESET_LOG_ERROR(kCategory, "Failed to check for errors in file ", QuotedPath(path),
                             " with error : ", failure.what());
            return false;
        }
    };
    if (WriteFileAtomically(path, archive.str(), check))
        return true;
    if (differs)
        PRESET_LOG_ERROR(kCategory, "error while writing preset ", preset.mId.ToString());
    else
        PRESET_LOG_ERROR(kCategory, "Failed to write data to ", QuotedPath(path));
    return false;
}

bool PresetData::SaveToFileFromFullPath(PresetData& preset, const std::string& path)
{
    if (!CheckSaveableName(preset.mId))
        return false;
    if (path.empty())
    {
        PRESET_LOG_ERROR(kCategory, "can not save a preset with an empty path");
        return false;
    }
    return WritePresetFile(path, preset);
}

bool PresetData::SaveToFile(PresetData& preset, const std::string& baseFolder)
{
    if (!CheckSaveableName(preset.mId))
        return false;
    const auto path = ConfineRelativePath(
        baseFolder, BuildPresetFilePath(preset.mId, std::string(), preset.mId.mIsFactory));
    if (!path)
    {
        PRESET_LOG_ERROR(kCategory, "can not save a preset outside of ", QuotedPath(baseFolder), " : ",
                         preset.mId.ToString());
        return false;
    }
    return WritePresetFile(*path, preset);
}

void PresetData::CheckPresetDataAgainstFileSystem(const std::string& path, PresetDataId& id)
{
    const fs::path file(path);
    const std::string fileName = file.filename().string();
    const std::string folderName = file.parent_path().filename().string();
    if (id.mName == fileName && (id.mPlaylistPreset != 0 || id.mPack == folderName))
        return;

    PresetData corrected;
    ReadWholeFile(path, corrected);
    corrected.mId.mName = fileName;
    if (id.mPlaylistPreset == 0)
        corrected.mId.mPack = folderName;
    id.mName = corrected.mId.mName;
    id.mPack = corrected.mId.mPack;

    // The read goes on with the corrected id whether or not the file can be rewritten.
    try
    {
        std::ostringstream archive;
        WriteToStream(corrected, archive);
        if (WriteFileAtomically(path, archive.str()))
        {
            WriteLog(kCategory, ELogLevel::Notice, "save preset to file : ", QuotedPath(path));
            return;
        }
    }
    catch (const std::exception&)
    {
    }
    PRESET_LOG_ERROR(kCategory, "could not reopen preset for save for error checking permissions: ", path);
}

void PresetData::ReadFactoryEditInfo(const std::string& path, PresetDataId& id)
{
    try
    {
        const fs::path file(path);
        const fs::path pack = file.parent_path();
        const fs::path group = pack.parent_path();
        const fs::path instrument = group.parent_path();
        std::string packName = pack.filename().string();
        if (packName == "Vintage Factory")
            packName = kFactoryFolderName;
        const fs::path side = instrument.parent_path() / kFactoryEditFolderName / instrument.filename() /
                              group.filename() / packName / (file.filename().string() + ".info");
        std::ifstream in(side, std::ios::binary);
        if (!in)
            return;
        PresetDataFactoryModified record;
        PresetDataFactoryModified::ReadFromStream(record, in);
        id.mIsFavorite = record.mIsFavorite;
    }
    catch (const std::exception&)
    {
    }
}

} // namespace Corvane::JuceCorvaneLib

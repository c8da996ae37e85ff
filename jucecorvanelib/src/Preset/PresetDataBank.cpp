// Preset banks: export of a preset list into one ZIP archive and import back, with additional
// files and the bank picture.

#include "basictools/AtomicFile.h"
#include "basictools/ConfinedPath.h"
#include "basictools/Resources.h"
#include "jucecorvanelib/src/Preset/FileToExport.h"
#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/InstrumentRegistry.h"
#include "jucecorvanelib/src/Preset/PresetBankFiles.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetExportResult.h"
#include "jucecorvanelib/src/Preset/PresetFilePaths.h"
#include "jucecorvanelib/src/Preset/PresetFolders.h"
#include "jucecorvanelib/src/Preset/PresetLog.h"
#include "jucecorvanelib/src/PresetBrowser/PresetBrowserUtils.h"
#include "ziptool/src/ZipFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace Corvane::JuceCorvaneLib
{

namespace fs = std::filesystem;

void CutAtCharacterBoundary(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return;
    std::size_t length = maxBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
        --length;
    text.resize(length);
}

namespace
{

constexpr const char* kCategory = "preset";
constexpr std::size_t kMaxPackBytes = 24;
constexpr std::size_t kChunk = 8192;
const std::string kParkedImageName = "__Bank_Image";

bool IsPictureEntry(const std::string& name)
{
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".png") == 0;
}

void CutPackName(std::string& pack)
{
    CutAtCharacterBoundary(pack, kMaxPackBytes);
}

bool IsInstrumentChecked(std::uint32_t instrument)
{
    static const std::uint32_t checked[] = {71, 77, 78, 82, 84, 86, 96, 101, 110};
    return std::find(std::begin(checked), std::end(checked), instrument) != std::end(checked);
}

// The bank picture of a pack: the user's own first, then the shared one.
std::optional<std::string> FindBankPicture(const std::string& name)
{
    std::vector<std::string> folders{GetUserPackImagesFolder()};
    try
    {
        folders.push_back(CSingleton<Resources>::getInstance()->GetPackImagesFolder());
    }
    catch (const std::exception& error)
    {
        WriteLog(kCategory, ELogLevel::Debug, "No bank image found in path : ", name,
                 ". error : ", error.what());
    }
    for (const auto& folder : folders)
    {
        const auto path = ConfineName(folder, name);
        std::error_code error;
        if (path && fs::is_regular_file(*path, error))
            return path;
    }
    return std::nullopt;
}

// Writes the additional files of one imported preset under the root; false when one of them
// cannot be written there.
bool WriteAdditionalFiles(const std::vector<FileToImport>& files, const std::string& filesRoot)
{
    bool written = true;
    for (const auto& file : files)
    {
        const std::string relative = file.mPath.generic_string();
        const auto target = ConfineRelativePath(filesRoot, relative);
        if (!target)
        {
            PRESET_LOG_ERROR(kCategory, "Couldn't import additional file: ", relative);
            written = false;
            continue;
        }
        std::error_code error;
        fs::create_directories(fs::path(*target).parent_path(), error);
        if (error)
        {
            PRESET_LOG_ERROR(kCategory, "Additional file: could not creat folder for : ", relative);
            continue;
        }
        if (!WriteFileAtomically(*target, file.mData))
        {
            PRESET_LOG_ERROR(kCategory, "Couldn't import additional file: ", relative);
            written = false;
        }
    }
    return written;
}

} // namespace

void PresetDataId::FillFromHostInstrumentInfo(int instrumentId, PresetDataId& id, bool setLastVersion)
{
    if (instrumentId != static_cast<int>(InstrumentRegistry::kHostInstrumentId))
        return;
    const auto version = InstrumentRegistry::GetVersionString(InstrumentRegistry::kHostInstrumentId);
    if (!version)
        return;
    if (id.mIsFactory && id.mQXVersionFirst.empty())
        id.mQXVersionFirst = *version;
    if (setLastVersion)
        id.mQXVersionLast = *version;
}

void AddFilesToStream(std::ostream& out, const std::vector<FileToExport>& files)
{
    std::vector<FileToImport> records;
    for (const auto& file : files)
    {
        std::error_code error;
        if (!fs::exists(file.mSource, error))
            PRESET_LOG_ERROR(kCategory, "Couldn't find file to export: ", file.mSource.string());
        std::ifstream in(file.mSource, std::ios::binary);
        if (!in)
            continue;
        try
        {
            in.seekg(0, std::ios::end);
            const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
            in.seekg(0, std::ios::beg);
            std::string data(size, '\0');
            for (std::size_t done = 0; done < size;)
            {
                const std::size_t chunk = std::min(kChunk, size - done);
                in.read(&data[done], static_cast<std::streamsize>(chunk));
                if (static_cast<std::size_t>(in.gcount()) != chunk)
                    throw std::runtime_error("Failed to read file.");
                done += chunk;
            }
            FileToImport record;
            record.mPath = file.mDestination;
            record.mData = std::move(data);
            records.push_back(std::move(record));
        }
        catch (const std::exception&)
        {
            PRESET_LOG_ERROR(kCategory, "Failed to read file for export: ", file.mSource.string());
        }
    }
    if (!records.empty())
        FileToImport::WriteListToStream(records, out);
}

bool ReadFilesToImport(std::istream& in, std::vector<FileToImport>& files)
{
    try
    {
        FileToImport::ReadListFromStream(files, in);
        return true;
    }
    catch (const std::exception& error)
    {
        PRESET_LOG_ERROR(kCategory,
                         "Failed to read bank image in imported archive. With error : ", error.what());
        return false;
    }
}

PresetExportResult PresetData::Export(const std::string& path, std::vector<PresetData>& presets,
                                      const CollectFilesHook& collectFiles)
{
    // Nothing at the destination changes before the bank is complete.
    if (presets.empty())
    {
        PRESET_LOG_ERROR(kCategory, "Cannot export an empty preset list", path);
        return {false, "Cannot export an empty preset list"};
    }
    ZipFile zip;
    for (auto& preset : presets)
    {
        if (preset.mId.mInstrumentId == InstrumentRegistry::kHostInstrumentId &&
            preset.mId.mMode == PresetDataId::eMode_Single)
            preset.ConvertVarNexaSlotToPluginSingle(1, false);
        if (CurrentInstrumentId == InstrumentRegistry::kHostInstrumentId)
            PresetDataId::FillFromHostInstrumentInfo(60, preset.mId, false);
        if (preset.mId.mIsFactory)
        {
            preset.mId.mOriginalFactory = true;
            preset.mId.mOriginalPackName = preset.mId.mPack;
            preset.mId.mOriginalPresetName = preset.mId.mName;
            preset.mId.mIsFactory = false;
        }
        const std::string name =
            BuildPresetFilePath(preset.mId, InstrumentRegistry::GetName(preset.mId.mInstrumentId), false);
        std::vector<FileToExport> files;
        if (collectFiles)
            collectFiles(preset, files);
        std::stringstream entry;
        try
        {
            WriteToStream(preset, entry);
            AddFilesToStream(entry, files);
        }
        catch (const std::exception& error)
        {
            PRESET_LOG_ERROR(kCategory, "Preset ", name,
                             " could not be exported in the zip : ", error.what());
            return {false, "Cannot export preset " + preset.mId.mName};
        }
        if (!zip.AddFile(name, entry))
        {
            if (zip.datas.count(name) != 0)
            {
                WriteLog("common", ELogLevel::Warning, "This file ", name, " is already in the ZipFile");
                continue;
            }
            PRESET_LOG_ERROR(kCategory, "Preset ", name, " could not be exported in the zip");
            return {false, "Cannot export preset " + preset.mId.mName};
        }
    }

    const std::string pictureName = presets.front().mId.mPack + ".png";
    if (const auto picture = FindBankPicture(pictureName))
    {
        std::stringstream entry;
        AddFilesToStream(entry, {FileToExport{*picture, pictureName, std::string()}});
        if (!zip.AddFile(pictureName, entry))
            PRESET_LOG_ERROR(kCategory, "Bank image ", pictureName, " could not be exported in the zip");
    }

    std::error_code error;
    if (fs::symlink_status(path, error).type() != fs::file_type::not_found && !error)
        WriteLog(kCategory, ELogLevel::Info, "The bank replaces the file ", QuotedPath(path));
    std::ostringstream archive;
    try
    {
        archive << zip;
    }
    catch (const std::exception& failure)
    {
        PRESET_LOG_ERROR(kCategory, "Cannot write the bank ", QuotedPath(path), " : ", failure.what());
        return {false, "Cannot write the bank " + path};
    }
    if (!WriteFileAtomically(path, archive.str()))
    {
        PRESET_LOG_ERROR(kCategory, "Cannot write the bank ", QuotedPath(path));
        return {false, "Cannot write the bank " + path};
    }
    return {true, std::string()};
}

bool PresetData::Import(const std::string& path, std::vector<PresetData>& presets,
                        std::vector<PresetDataId>& failed, const ProcessFilesHook& processFiles,
                        const std::string& filesRoot)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
    {
        PRESET_LOG_ERROR(kCategory, "can only import regular files : ", path);
        return false;
    }
    ZipFile zip;
    {
        std::ifstream in(path, std::ios::binary);
        zip.Read(in);
    }
    std::vector<PresetData> working = presets;
    working.reserve(working.size() + zip.datas.size());
    bool result = true;
    const std::locale locale;

    for (const auto& [name, data] : zip.datas)
    {
        try
        {
            if (IsPictureEntry(name))
            {
                std::istringstream in(data);
                std::vector<FileToImport> files;
                if (ReadFilesToImport(in, files) && !files.empty())
                {
                    const auto parked = ConfineName(GetUserPackImagesFolder(), kParkedImageName);
                    if (!parked || !WriteFileAtomically(*parked, files.back().mData))
                        PRESET_LOG_ERROR(kCategory, "Couldn't import file: ", name,
                                         " With error : cannot park it");
                }
                continue;
            }

            std::istringstream in(data);
            PresetData preset;
            ReadFromStream(preset, in);
            PresetDataId& id = preset.mId;
            id.mPlaylistPreset = 0;
            TrimWhitespace(id.mPack, locale);
            TrimWhitespace(id.mName, locale);
            CutPackName(id.mPack);

            if (CurrentInstrumentId != 0 && IsInstrumentChecked(CurrentInstrumentId))
            {
                if (id.mInstrumentId == 71)
                    id.mInstrumentId = CurrentInstrumentId;
                if (id.mInstrumentId != CurrentInstrumentId)
                {
                    PRESET_LOG_ERROR(kCategory, "An error occurred while importing ",
                                     BuildRelativePresetPath(id));
                    return false;
                }
            }
            if (id.mPack.empty() || id.mName.empty())
                continue;
            if (!IsPlainPathComponent(id.mPack) || !IsPlainPathComponent(id.mName))
            {
                PRESET_LOG_ERROR(kCategory, "Couldn't import file: ", name,
                                 " With error : its pack or preset name is no plain file name");
                failed.push_back(std::move(preset.mId));
                continue;
            }

            std::vector<FileToImport> files;
            const auto position = in.tellg();
            if (position != std::streampos(-1) && data.size() >= static_cast<std::size_t>(position) + 2)
            {
                if (!ReadFilesToImport(in, files))
                    result = false;
            }
            if (processFiles)
                processFiles(preset, files);
            if (!WriteAdditionalFiles(files, filesRoot))
            {
                failed.push_back(std::move(preset.mId));
                continue;
            }
            preset.mId.ConvertLegacyTaxonomy();
            working.push_back(std::move(preset));
        }
        catch (const std::exception& failure)
        {
            PRESET_LOG_ERROR(kCategory, "Couldn't import file: ", name, " With error : ", failure.what());
            result = false;
        }
        catch (...)
        {
            PRESET_LOG_ERROR(kCategory, "Couldn't import file: ", name);
            result = false;
        }
    }
    presets = std::move(working);
    return result;
}

} // namespace Corvane::JuceCorvaneLib

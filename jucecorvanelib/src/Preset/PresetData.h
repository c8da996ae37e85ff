#pragma once

// One whole preset: its parameter values, its text values, its identity and, for a preset of
// a multi-part instrument, the identities of its parts. Also the in-memory edits of presets:
// slot conversions of the instrument host, macro entries, variation index and clean-ups.

#include "jucecorvanelib/src/Preset/PresetDataId.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

class FileToExport;
class FileToImport;
class PresetCheckResultContainer;
class PresetExportResult;

// What the two preset readers do beyond reading.
enum PresetReadFlags : unsigned
{
    ReadCheckFileSystem = 1, // make name and pack agree with the file's name and folder
    ReadUpgrade = 2,         // bring a preset of an older instrument version up to date
};

class PresetData
{
public:
    using Parameters = std::map<std::string, float>;
    using StringParameters = std::map<std::string, std::string>;

    // Hooks of bank export and import: the additional files of one preset.
    using CollectFilesHook = std::function<void(PresetData&, std::vector<FileToExport>&)>;
    using ProcessFilesHook = std::function<void(PresetData&, std::vector<FileToImport>&)>;

    // The id's description, then "\n Single - " and the description of each part.
    std::string ToString() const;

    // Reads the archive header and one preset into `preset`; no check, no upgrade. Throws on any
    // read error (PresetArchiveError, std::runtime_error for a too new class version,
    // std::invalid_argument or std::out_of_range for a metadata number); `preset` may then be
    // partly filled.
    static void ReadFromStream(PresetData& preset, std::istream& in);
    // Writes the archive header, the preset and the closing line feed. Non-finite parameter
    // values become 0 and the id's metadata map is rebuilt, in `preset` itself. Throws
    // PresetArchiveError when the stream fails.
    static void WriteToStream(PresetData& preset, std::ostream& out);

    // base / ("Factory" or "User") / pack / name; joining an empty text adds nothing.
    static std::string BuildPresetFilePath(const PresetDataId& id, const std::string& base, bool factory);
    // The instrument's folder name / BuildPresetFilePath(id, "", id.mIsFactory).
    static std::string BuildRelativePresetPath(const PresetDataId& id);

    // Preset files (presetfiles). Readers log and answer false on failure; they never need write
    // access. Writers write whole files or nothing: the previous file stays on any failure.
    static bool ReadPresetId(const std::string& path, PresetDataId& id, unsigned flags);
    static bool ReadPresetFile(const std::string& path, PresetData& preset, unsigned flags);
    // Writes, reads back and compares before the file replaces the one at the path.
    static bool WritePresetFile(const std::string& path, PresetData& preset);
    // Both refuse a preset without a name or pack, or whose name or pack is no plain file name.
    static bool SaveToFileFromFullPath(PresetData& preset, const std::string& path);
    static bool SaveToFile(PresetData& preset, const std::string& baseFolder);
    // Corrects name and pack in `id` from the file's name and folder and rewrites the file when it
    // can; a failed rewrite is logged. Throws when the file cannot be read.
    static void CheckPresetDataAgainstFileSystem(const std::string& path, PresetDataId& id);
    // Sets the favourite flag of a factory preset from its side file under "FactoryEdit".
    static void ReadFactoryEditInfo(const std::string& path, PresetDataId& id);

    // Parameter upgrade of presets written by older instrument versions; not idempotent, so it
    // runs once per read or load. Throws std::out_of_range for a preset of instrument 25
    // without "Algorithm".
    static bool UpgradePresetData(PresetData& preset);
    static void UpgradeParameters(PresetData& preset, std::uint32_t pass);

    // Banks: one ZIP archive of preset archives with their additional files and a picture.
    static PresetExportResult Export(const std::string& path, std::vector<PresetData>& presets,
                                     const CollectFilesHook& collectFiles);
    // Additional files are written only under `filesRoot`; presets whose files cannot be written
    // there (or whose name or pack is no plain file name) go to `failed`. Throws CException for
    // a file that is no readable ZIP archive.
    static bool Import(const std::string& path, std::vector<PresetData>& presets,
                       std::vector<PresetDataId>& failed, const ProcessFilesHook& processFiles,
                       const std::string& filesRoot);

    // Validation of pack files: the archive header's class version (code 38 for a foreign header,
    // -1 when the line holds no version digit) and the checks of a preset's name.
    static int ParseArchiveText(PresetCheckResultContainer& container, const std::string& path);
    static void CheckPresetName(const PresetData& preset, PresetCheckResultContainer& container,
                                const std::string& diskName, bool checkLength);

    // True for instrument 0, for an instrument without variation information, and otherwise
    // when the index lies inside the instrument's variation list.
    static bool IsVariationIndexValid(std::uint32_t instrumentId, std::int32_t index);
    // Whether the stored variation index of the preset (0), of part 1 (1) or of part 2 (2)
    // agrees with the value of the instrument's variation parameter.
    bool CheckVariation(int which) const;
    // Sets the id's variation index from the instrument's variation parameter.
    bool UpdateOwnVariationIndex();
    // Erases the text values whose names hold "__STATE__RESERVED__".
    bool RemoveReservedStateParameters();

    // Multi-slot presets of the instrument host: slot n (from 1) has its identity in
    // mParts[n - 1], its former parts in mSubParts[n - 1] and its values under "_Slot<n>_".
    bool ConvertPresetToMultiSlot(unsigned slot, int mode, unsigned hostInstrumentId);
    bool ConvertVarNexaSlotToPluginSingle(unsigned slot, bool keepNameAndPack);
    bool ReplaceVarNexaSlotWithPluginSingle(const PresetData& single, unsigned slot);
    bool RemoveSlot(unsigned slot);
    bool ConvertPresetChildXToChildY(int fromPart, int toPart);
    // Erases the named values and text values; true when at least one entry went.
    bool RemoveParameters(const std::vector<std::string>& names, const std::vector<std::string>& stringNames);
    bool UpdatePartInfo();
    std::vector<unsigned> GetInstrumentIds() const;
    std::string GetInstrumentVersionOfSlot(unsigned slot) const;

    // Macro entries: four macros with 36 destinations each, per slot prefix.
    bool RemoveMacrosParameters(unsigned slot, bool keepAssigned, std::uint64_t macroIndex, bool oneMacro);
    bool SetDefaultMacroNames(std::uint64_t macroIndex, bool oneMacro);
    bool NormalizeMacroNames();

    Parameters mParameters;
    StringParameters mStringParameters;
    PresetDataId mId;
    std::vector<PresetDataId> mParts;
    std::vector<std::vector<PresetDataId>> mSubParts;
};

} // namespace Corvane::JuceCorvaneLib

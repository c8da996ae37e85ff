#pragma once

// The texts the preset code shares: folder and bank names, the keys of a preset id's metadata
// map and the separators of its characteristics text.

#include <string>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

extern const std::string kFactoryFolderName;         // "Factory"
extern const std::string kUserFolderName;            // "User"
extern const std::string kFactoryEditFolderName;     // "FactoryEdit"
extern const std::string kSharedFolderName;          // "Shared"
extern const std::string kTagsFolderName;            // "Tags"
extern const std::string kPlaylistsFolderName;       // "Playlists"
extern const std::string kHardwarePresetsFolderName; // "HardwarePresets"
extern const std::string kTmpFolderName;             // "tmp"
// The two standard banks, factory first.
extern const std::vector<std::string> kStandardBankNames;

// Keys of PresetDataId::mMetadata.
extern const std::string kPresetKeyTags;
extern const std::string kPresetKeyPlaylistPreset;
extern const std::string kPresetKeyOriginalPackName;
extern const std::string kPresetKeyOriginalPresetName;
extern const std::string kPresetKeyOriginalFactory;
extern const std::string kPresetKeyInstrumentPart1;
extern const std::string kPresetKeyInstrumentPart2;
extern const std::string kPresetKeyInstrumentPart1VariationIdx;
extern const std::string kPresetKeyInstrumentPart2VariationIdx;
extern const std::string kPresetKeyInstVersionPart1;
extern const std::string kPresetKeyInstVersionPart2;
extern const std::string kPresetKeyQXVersionFirst;
extern const std::string kPresetKeyQXVersionLast;
extern const std::string kPresetKeyArtist;
extern const std::string kPresetKeyType;
extern const std::string kPresetKeySubtype;
extern const std::string kPresetKeyCharacteristics;
extern const std::string kPresetKeyHardwareVersion;
extern const std::string kPresetKeyIsInitPreset;
extern const std::string kPresetKeySampleDuration;

// The characteristics text: "Category,value|value;Category,;".
extern const std::string kCategorySeparator;     // ";"
extern const std::string kCategoryNameSeparator; // ","
extern const std::string kValueSeparator;        // "|"

// Parameter and node names of the multi-column browser.
extern const std::vector<std::string> kMultiColumnBrowserParameterNames;
extern const std::string kMultiColumnBrowserLegacyNode; // "##LEGACY"
extern const std::string kMultiColumnBrowserRootNode;   // "##ROOT"

} // namespace Corvane::JuceCorvaneLib

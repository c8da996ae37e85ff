#include "jucecorvanelib/src/Preset/PresetConstants.h"

namespace Corvane::JuceCorvaneLib
{

const std::string kFactoryFolderName = "Factory";
const std::string kUserFolderName = "User";
const std::string kFactoryEditFolderName = "FactoryEdit";
const std::string kSharedFolderName = "Shared";
const std::string kTagsFolderName = "Tags";
const std::string kPlaylistsFolderName = "Playlists";
const std::string kHardwarePresetsFolderName = "HardwarePresets";
const std::string kTmpFolderName = "tmp";
const std::vector<std::string> kStandardBankNames{"Factory", "User"};

const std::string kPresetKeyTags = "Tags";
const std::string kPresetKeyPlaylistPreset = "PlaylistPreset";
const std::string kPresetKeyOriginalPackName = "OriginalPackName";
const std::string kPresetKeyOriginalPresetName = "OriginalPresetName";
const std::string kPresetKeyOriginalFactory = "OriginalFactory";
const std::string kPresetKeyInstrumentPart1 = "InstrumentPart1";
const std::string kPresetKeyInstrumentPart2 = "InstrumentPart2";
const std::string kPresetKeyInstrumentPart1VariationIdx = "InstrumentPart1VariationIdx";
const std::string kPresetKeyInstrumentPart2VariationIdx = "InstrumentPart2VariationIdx";
const std::string kPresetKeyInstVersionPart1 = "InstVersionPart1";
const std::string kPresetKeyInstVersionPart2 = "InstVersionPart2";
const std::string kPresetKeyQXVersionFirst = "QXVersionFirst";
const std::string kPresetKeyQXVersionLast = "QXVersionLast";
const std::string kPresetKeyArtist = "Artist";
const std::string kPresetKeyType = "Type";
const std::string kPresetKeySubtype = "Subtype";
const std::string kPresetKeyCharacteristics = "Characteristics";
const std::string kPresetKeyHardwareVersion = "HardwareVersion";
const std::string kPresetKeyIsInitPreset = "IsInitPreset";
const std::string kPresetKeySampleDuration = "SampleDuration";

const std::string kCategorySeparator = ";";
const std::string kCategoryNameSeparator = ",";
const std::string kValueSeparator = "|";

const std::vector<std::string> kMultiColumnBrowserParameterNames{
    "selected-item", "pre-selected-item", "selected-item-name", "pre-selected-item-name", "legacy-activated"};
const std::string kMultiColumnBrowserLegacyNode = "##LEGACY";
const std::string kMultiColumnBrowserRootNode = "##ROOT";

} // namespace Corvane::JuceCorvaneLib

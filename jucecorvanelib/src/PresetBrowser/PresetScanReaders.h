#pragma once

// The library scan's collector and the row readers of the controller's lookups: one preset file into
// the scan's collections, and rows into preset details, instrument triples, characteristics,
// metadata and (key, path) pairs. Also the two failure lines of file and pack removal.

#include "jucecorvanelib/src/Preset/PresetDataId.h"
#include "jucecorvanelib/src/PresetBrowser/PresetScanContext.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

using InstrumentTriple = std::tuple<int, int, int>; // (instrument id, part-1 key, part-2 key)

// Reads the identity of one preset file (upgrade always, the file-system check outside the playlist
// folder) into id and adds its values to the context. False, and nothing collected, when the file
// cannot be read or names a part instrument the registry lacks. A new file without a name takes
// fileName.
bool CollectPresetFile(PresetScanContext& context, const std::string& path, PresetDataId& id,
                       const std::string& fileName, bool isNew);

// User data: PresetInfoTarget. Fills the id as ReadPresetIdRow does and keeps column 0 as the key.
struct PresetInfoTarget
{
    PresetDataId* id;
    std::string* key;
};
int PresetInfoRowReader(void* userData, int columnCount, char** columns, char** names);
// User data: std::set<InstrumentTriple>. Rows of fewer than three columns are skipped; an empty or
// NULL column counts 0, a text that is no number ends the statement.
int ReadKeyTripleRow(void* userData, int columnCount, char** columns, char** names);
// User data: PresetDataId::CharacteristicsMap. (name, type) rows: the name is filed under its type;
// rows with a NULL column are skipped.
int ReadKeyListRow(void* userData, int columnCount, char** columns, char** names);
// User data: std::map<std::string, std::string>. Rows of exactly two columns; the first value wins.
int ReadTextPairRow(void* userData, int columnCount, char** columns, char** names);
// User data: std::vector<std::pair<std::string, std::string>>. (key, path) rows.
int KeyPathRowReader(void* userData, int columnCount, char** columns, char** names);

void LogRemoveFailure(const std::string& path, const std::string& error);
void LogDeletePackFailure(const std::string& pack, const std::string& error);

} // namespace Corvane::JuceCorvaneLib

// The stream entry points of the preset text archive: whole presets, ids only, factory-edit
// side records and the additional-file lists of banks.

#include "jucecorvanelib/src/Preset/FileToImport.h"
#include "jucecorvanelib/src/Preset/PresetArchiveReader.h"
#include "jucecorvanelib/src/Preset/PresetArchiveWriter.h"
#include "jucecorvanelib/src/Preset/PresetData.h"
#include "jucecorvanelib/src/Preset/PresetDataFactoryModified.h"
#include "jucecorvanelib/src/Preset/PresetDataParseHelper.h"
#include "jucecorvanelib/src/Preset/PresetSerialization.h"

namespace Corvane::JuceCorvaneLib
{

using namespace PresetSerialization;

void PresetData::ReadFromStream(PresetData& preset, std::istream& in)
{
    PresetArchiveReader reader(in);
    SerializePresetData(reader, preset, PresetArchiveType::PresetData, false);
}

void PresetData::WriteToStream(PresetData& preset, std::ostream& out)
{
    PresetArchiveWriter writer(out);
    SerializePresetData(writer, preset, PresetArchiveType::PresetData, false);
    writer.Finish();
}

void PresetDataParseHelper::ReadFromStream(PresetDataParseHelper& preset, std::istream& in)
{
    PresetArchiveReader reader(in);
    SerializePresetData(reader, preset, PresetArchiveType::PresetDataParseHelper, true);
}

void PresetDataFactoryModified::ReadFromStream(PresetDataFactoryModified& record, std::istream& in)
{
    PresetArchiveReader reader(in);
    SerializeFactoryModified(reader, record);
}

void PresetDataFactoryModified::WriteToStream(PresetDataFactoryModified& record, std::ostream& out)
{
    PresetArchiveWriter writer(out);
    SerializeFactoryModified(writer, record);
    writer.Finish();
}

void FileToImport::ReadListFromStream(std::vector<FileToImport>& files, std::istream& in)
{
    PresetArchiveReader reader(in);
    SerializeFileList(reader, files);
}

void FileToImport::WriteListToStream(std::vector<FileToImport>& files, std::ostream& out)
{
    PresetArchiveWriter writer(out);
    SerializeFileList(writer, files);
    writer.Finish();
}

} // namespace Corvane::JuceCorvaneLib

#pragma once

// The types of the preset text archive that carry class information: the first object of each
// in an archive is preceded by its tracking level and class version.

#include <cstddef>

namespace Corvane::JuceCorvaneLib
{

enum class PresetArchiveType : std::size_t
{
    PresetData,
    PresetDataParseHelper,
    PresetDataId,
    PresetDataFactoryModified,
    FileToImport,
    StringVector,
    IdVector,
    IdVectorVector,
    FileToImportVector,
    StringMap,
    FloatMap,
    StringPair,
    FloatPair,
    Count,
};

} // namespace Corvane::JuceCorvaneLib

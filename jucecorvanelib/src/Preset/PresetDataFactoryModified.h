#pragma once

// The favourite flag of a factory preset, kept in a side file beside the read-only factory
// preset; read and written as a text archive of its own.

#include <iosfwd>

namespace Corvane::JuceCorvaneLib
{

class PresetDataFactoryModified
{
public:
    // Header and the record; PresetArchiveError on a broken or foreign archive.
    static void ReadFromStream(PresetDataFactoryModified& record, std::istream& in);
    static void WriteToStream(PresetDataFactoryModified& record, std::ostream& out);

    bool mIsFavorite = false;
};

} // namespace Corvane::JuceCorvaneLib

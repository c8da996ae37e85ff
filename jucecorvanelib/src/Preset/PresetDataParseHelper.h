#pragma once

// A preset whose archive reading stops after the id: the quick way to learn which preset a
// file holds.

#include "jucecorvanelib/src/Preset/PresetData.h"

#include <iosfwd>

namespace Corvane::JuceCorvaneLib
{

class PresetDataParseHelper : public PresetData
{
public:
    // Reads the header, the preset's class information and its id; the rest stays unread.
    static void ReadFromStream(PresetDataParseHelper& preset, std::istream& in);
};

} // namespace Corvane::JuceCorvaneLib

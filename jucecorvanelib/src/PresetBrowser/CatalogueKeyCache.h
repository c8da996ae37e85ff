#pragma once

// Snapshot of the catalogue's keys by natural key, read in one pass after the batch inserts of a
// scan or an import, so that preset rows are filled from map searches instead of one lookup each.

#include "jucecorvanelib/src/PresetBrowser/RowReaders.h"

namespace Corvane::JuceCorvaneLib
{

struct CatalogueKeyCache
{
    PackKeyMap packs;
    NameKeyMap soundDesigners;
    NameKeyMap artists;
    NameKeyMap types;   // Types_V2
    NameKeyMap typesV1; // Types
    SubtypeKeyMap subtypes;
    CharacteristicKeyMap characteristics;
};

} // namespace Corvane::JuceCorvaneLib

#pragma once

// The metadata map of a preset id is the file form of its newer members: built from them before
// an id is written, read back into them after an id is read.

namespace Corvane::JuceCorvaneLib
{

class PresetDataId;

// Sets or erases each member's key in id.mMetadata; erases "Tags"; other keys stay.
void BuildMetadataMap(PresetDataId& id);
// Fills the members from id.mMetadata (absent keys give the defaults). A number without digits
// throws std::invalid_argument, one too large std::out_of_range.
void DecodeMetadataMap(PresetDataId& id);

} // namespace Corvane::JuceCorvaneLib

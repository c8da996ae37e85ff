#pragma once

// Building value mappings from their tags ("Exp(3)", "StToFreq(440,13)") or mapping-type numbers, for
// parameter descriptions and layout attributes. Every failure throws CException.

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <string>

namespace Corvane::MappingTools::PotardMappingUtils
{

// Reads Order and Rizovi from the tag's parenthesised list: Order 1 and Rizovi 0.5 when absent.
void ParseMappingParameters(const std::string& tag, float& order, float& rizovi);

// Resolves a tag to its mapping-type number (1..16) with Order and Rizovi.
unsigned ResolveMappingTag(const std::string& tag, float& order, float& rizovi);

// Builds the mapping of a mapping-type number (0..16) in the holder, leaving its range, precisions
// and flags alone.
void CreateMappingFromKind(PotardMappingHolder& holder, unsigned mappingType, float order, float rizovi);

// A holder with the tag's mapping over minimum..maximum, both precisions set to `precision`.
PotardMappingHolder CreateMappingFromName(const std::string& tag, int precision, float minimum,
                                          float maximum);

} // namespace Corvane::MappingTools::PotardMappingUtils

#pragma once

// The fixed vocabulary that classifies presets: type tables with their sub-types and
// characteristics tables, for instrument and for effect presets; the remaps of older type and
// sub-type names; the renames of older characteristics; the accepted sound designers. Every
// table is built once, on first use, and only read afterwards.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Corvane::JuceCorvaneLib
{

// Name to its list (sub-types of a type, values of a characteristics group), in byte order of
// the names; each list keeps its own order.
using TaxonomyTable = std::map<std::string, std::vector<std::string>>;
// Old type name to current type name.
using TypeRemapTable = std::map<std::string, std::string>;
// Type name to (old sub-type name to (new type, new sub-type)).
using SubtypeRemapTable = std::map<std::string, std::map<std::string, std::pair<std::string, std::string>>>;

const TaxonomyTable& GetInstrumentTypeTable();
const TaxonomyTable& GetEffectTypeTable();
const TaxonomyTable& GetInstrumentCharacteristicsTable();
const TaxonomyTable& GetEffectCharacteristicsTable();
// The effect variant when CurrentInstrumentId is a registered effect, else the instrument
// variant; decided on every call.
const TypeRemapTable& GetTypeRemapTable();
const SubtypeRemapTable& GetSubtypeRemapTable();

// The tables of one preset: the effect tables when its instrument id is non-zero and a
// registered effect, else the instrument tables.
const TaxonomyTable& GetTypeTableFor(std::uint32_t instrumentId);
const TaxonomyTable& GetCharacteristicsTableFor(std::uint32_t instrumentId);

// Older characteristic to its current name; an empty name drops the characteristic.
extern const std::map<std::string, std::string> LegacyCharacteristicRenames;

// The names of people and studios whose presets validation accepts, exact spelling only.
extern const std::unordered_set<std::string> AcceptedSoundDesigners;

} // namespace Corvane::JuceCorvaneLib

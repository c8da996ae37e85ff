#pragma once

// The desktop interface's monitoring volume, which follows the selected speaker set, the levels
// and link of the aux output pair, and the sources of the ADAT outputs, set per output pair.

#include "httploom/api/IndexRange.h"
#include "httploom/api/Indexer.h"

#include <cstdint>
#include <string>

namespace Corvane::LoomApi
{

class SlPallisApi;

void RegisterSl4SpeakerLevel(SlPallisApi& api, const std::string& path);
// ":side" becomes "l" (side 0) and "r" (side 1).
void RegisterSl4AuxLevels(SlPallisApi& api, const std::string& pattern);
void RegisterSl4AuxLinks(SlPallisApi& api, const std::string& pattern);
// Outputs 2m - 1 and 2m share the source word of param m - 1; the range's offset is not used.
void RegisterSl4AdatCombos(SlPallisApi& api, const std::string& pattern, uint16_t entity, uint8_t request,
                           const Indexer<std::string>& options, IndexRange range);

} // namespace Corvane::LoomApi

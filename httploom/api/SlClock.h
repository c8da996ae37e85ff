#pragma once

// The clock endpoints every model serves: the preferred clock source and the sample rate through
// the audio interface instead of parameter words, and the source the device runs on.

#include "httploom/api/Indexer.h"
#include "httploom/api/PrimaryApi.h"

#include <string>
#include <vector>

namespace Corvane::LoomApi
{

constexpr uint8_t kClockSelectorEntity = 40;

// Position of the preferred source on the audio interface; 0 when it is gone or the query fails.
uint8_t PreferredClockSource(DeviceAccess* device);

void RegisterPreferredClockSource(PrimaryApi& api, const std::string& path,
                                  const Indexer<std::string>& sources);
// Read-only: the key of the source the device runs on, held as a position in a word.
void RegisterCurrentClockSource(PrimaryApi& api, const std::string& path, uint16_t entity, uint8_t request,
                                const std::vector<std::string>& keys);
// Only the model's rates (decimal texts) are accepted: any other number would reach the device.
void RegisterSampleRate(PrimaryApi& api, const std::string& path, const std::vector<std::string>& rates);

} // namespace Corvane::LoomApi

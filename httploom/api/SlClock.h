#pragma once

// The two endpoints every model serves through the audio interface instead of parameter words:
// the preferred clock source and the sample rate.

#include "httploom/api/Indexer.h"
#include "httploom/api/PrimaryApi.h"

#include <string>
#include <vector>

namespace Corvane::LoomApi
{

constexpr uint8_t kClockSelectorEntity = 40;

void RegisterPreferredClockSource(PrimaryApi& api, const std::string& path,
                                  const Indexer<std::string>& sources);
// Only the model's rates (decimal texts) are accepted: any other number would reach the device.
void RegisterSampleRate(PrimaryApi& api, const std::string& path, const std::vector<std::string>& rates);

} // namespace Corvane::LoomApi

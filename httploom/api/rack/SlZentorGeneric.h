#pragma once

// Link switches of the rack model's channel pairs: both channels of a pair show and change one
// shared even bit of a word.

#include "httploom/api/IndexRange.h"

#include <cstdint>
#include <string>

namespace Corvane::LoomApi
{

class SlZentorApi;

void RegisterLinks(SlZentorApi& api, const std::string& path, uint16_t entity, uint8_t request,
                   IndexRange range);

} // namespace Corvane::LoomApi

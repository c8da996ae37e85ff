#pragma once

// The option-list endpoints of the desktop interface's indexed selectors: one read-only endpoint
// per index, each publishing the same keys and labels.

#include "httploom/api/EndpointWords.h"
#include "httploom/api/IndexRange.h"
#include "httploom/api/RegisterOption.h"

#include <string>

namespace Corvane::LoomApi
{

// The range's offset is not used: the lists do not depend on the device's numbering.
template <class List>
void RegisterOptions(PrimaryApi& api, const std::string& pattern, const List& keys, const List& labels,
                     IndexRange range)
{
    ForEachIndex(range, [&](unsigned index, uint16_t)
                 { RegisterOption(api, Expanded(pattern, index), keys, labels); });
}

} // namespace Corvane::LoomApi

#pragma once

#include <cstdint>
#include <set>

namespace Corvane::SonicLoomLib
{

// The product ids the device model knows, the rack's control processor (44833) among them.
inline const std::set<uint16_t> kSupportedProductIds = {
    0, 44802, 44804, 44814, 44832, 44833, 44912, 44914, 44928, 44930, 44944, 44946, 44947, 45024, 45025};

} // namespace Corvane::SonicLoomLib

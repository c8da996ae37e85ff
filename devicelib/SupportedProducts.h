#pragma once

#include "devicelib/ProductIds.h"

#include <cstdint>
#include <set>

namespace Corvane::SonicLoomLib
{

// The product ids the device model knows, the rack's control processor (44833) among them.
inline const std::set<uint16_t> kSupportedProductIds = {0,
                                                        ProductIds::kTwoChannel,
                                                        ProductIds::kFourChannel,
                                                        ProductIds::kExtended,
                                                        ProductIds::kRack,
                                                        ProductIds::kRackControl,
                                                        ProductIds::kPb4,
                                                        ProductIds::kPb4Second,
                                                        ProductIds::kPb1,
                                                        ProductIds::kPb1Second,
                                                        ProductIds::kPb2,
                                                        ProductIds::kPb2Second,
                                                        ProductIds::kPb2Otg,
                                                        ProductIds::kQ6,
                                                        ProductIds::kQ6Second};

} // namespace Corvane::SonicLoomLib

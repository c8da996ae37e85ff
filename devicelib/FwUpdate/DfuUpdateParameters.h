#pragma once

#include "devicelib/FwUpdate/UpdateParameters.h"

#include <cstdint>

namespace Corvane::FwUpdate
{

// The parameters of a DFU run: whether to switch the device into DFU mode first and how long
// to wait before the transfer.
class DfuUpdateParameters : public UpdateParameters
{
public:
    bool download = true;
    bool enterDfuMode = false;
    int64_t delaySeconds = 0;
};

} // namespace Corvane::FwUpdate

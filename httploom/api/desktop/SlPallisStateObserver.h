#pragma once

// The state observer of the desktop interface: the base observer over this model's table of
// observable endpoints (monitoring, phones, sample rate and preferred clock source) and the
// formatters that turn their raw numbers into levels and option keys.

#include "httploom/api/SlStateObserver.h"

namespace Corvane::LoomApi
{

class SlPallisStateObserver : public SlStateObserver
{
public:
    // The clock is the system clock unless a test replaces it.
    explicit SlPallisStateObserver(Clock now = nullptr);
};

} // namespace Corvane::LoomApi

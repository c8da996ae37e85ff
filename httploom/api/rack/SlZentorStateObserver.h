#pragma once

// State observer of the rack model: where each observable endpoint's value lives on the device,
// how raw numbers become the client's values, and the values no single word holds (mode-dependent
// mute and dim, preset name, clock sync, match with the reference level).

#include "httploom/api/SlStateObserver.h"

namespace Corvane::LoomApi
{

class SlZentorStateObserver : public SlStateObserver
{
public:
    explicit SlZentorStateObserver(Clock now = nullptr);

protected:
    void InitCache(const std::weak_ptr<DeviceAccess>& device, ParameterCache& cache) const override;
    Value GetSpecialValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key,
                          ParameterCache& cache) const override;
};

} // namespace Corvane::LoomApi

#pragma once

// The endpoints that need no device: the list of connected, ready interfaces and the API
// version. The dispatcher falls back to it whenever a read cannot be served by a device.

#include "httploom/api/PrimaryApi.h"

namespace Corvane::LoomApi
{

class DeviceDirectory;

class NoDeviceApi : public PrimaryApi
{
public:
    explicit NoDeviceApi(const DeviceDirectory& directory);

private:
    void RegisterDevices();
    void RegisterVersion();

    const DeviceDirectory& mManager;
};

} // namespace Corvane::LoomApi

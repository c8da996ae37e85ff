#pragma once

// The connected interfaces of the host's device manager as the API core reads them; every call
// takes copies of the manager's collections, which the manager hands out under its lock.

#include "httploom/api/DeviceDirectory.h"

namespace Corvane::SonicLoomLib
{
class SLManager;
}

namespace Corvane::HttpLoom
{

class SlManagerDirectory : public LoomApi::DeviceDirectory
{
public:
    // The manager outlives the directory.
    explicit SlManagerDirectory(const SonicLoomLib::SLManager& manager);

    std::vector<Connected> GetConnectedDevices() const override;
    std::shared_ptr<LoomApi::DeviceAccess> FindBySerial(const std::string& serial) const override;

private:
    const SonicLoomLib::SLManager& mManager;
};

} // namespace Corvane::HttpLoom

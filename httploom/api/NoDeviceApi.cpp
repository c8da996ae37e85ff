#include "httploom/api/NoDeviceApi.h"

#include "httploom/api/CsvText.h"
#include "httploom/api/DeviceAccess.h"
#include "httploom/api/DeviceDirectory.h"

#include <exception>
#include <set>

namespace Corvane::LoomApi
{

NoDeviceApi::NoDeviceApi(const DeviceDirectory& directory) : PrimaryApi(nullptr), mManager(directory)
{
    RegisterDevices();
    RegisterVersion();
}

void NoDeviceApi::RegisterDevices()
{
    const DeviceDirectory* directory = &mManager;
    Insert(
        "/devices",
        [directory](DeviceAccess*, Value& result)
        {
            try
            {
                std::set<std::string> serials;
                for (const auto& connected : directory->GetConnectedDevices())
                    if (connected.device && connected.device->IsReady())
                        serials.insert(connected.serial);
                result = ToCsv(serials.begin(), serials.end());
                return Status::Ok;
            }
            catch (const std::exception&)
            {
                return Status::Error;
            }
        },
        Setter());
}

void NoDeviceApi::RegisterVersion()
{
    Insert(
        "/version",
        [](DeviceAccess*, Value& result)
        {
            result = std::string("1.0.0");
            return Status::Ok;
        },
        Setter());
}

} // namespace Corvane::LoomApi

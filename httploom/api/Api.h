#pragma once

// The single entry of the API core: finds the targeted device or devices by serial, picks the
// registry of each device's model by USB product id, enforces the model's load limits and calls
// the registered functions. Also serves parent walks and the update map of the event stream.

#include "httploom/api/NoDeviceApi.h"
#include "httploom/api/PrimaryApi.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::LoomApi
{

class DeviceDirectory;

class Api
{
public:
    using ModelApis = std::unordered_map<uint16_t, std::unique_ptr<PrimaryApi>>;

    // Whether a read is counted against the model's read quota. Reads after the first of one
    // aggregate read are not: the aggregate is one request. A skipped read asks the device
    // nothing: it fails where the device would be read (it stopped answering) and resolves every
    // other endpoint as a read does.
    enum class GetCounting
    {
        Counted,
        Uncounted,
        Skipped,
    };

    // The registries of the supported models.
    explicit Api(const DeviceDirectory& manager);
    Api(const DeviceDirectory& manager, ModelApis models);
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;

    std::set<std::string> GetConnectedSerials() const;

    Status Get(const std::string& selector, const std::string& path, Value& result,
               GetCounting counting = GetCounting::Counted) const;
    Status SingleGet(const std::string& serial, const std::string& path, Value& result,
                     GetCounting counting = GetCounting::Counted) const;
    Status NoDeviceGet(const std::string& path, Value& result) const;

    Status Set(const std::string& selector, const std::string& path, const Value& request,
               Value& result) const;
    Status SingleSet(const std::string& serial, const std::string& path, const Value& request,
                     Value& result) const;
    Status MultipleSet(const std::string& serials, const std::string& path, const Value& request,
                       Value& result) const;

    Status Apply(const std::string& selector, const std::string& path, const std::string& action,
                 const Value& request, Value& result) const;
    Status SingleApply(const std::string& serial, const std::string& path, const std::string& action,
                       const Value& request, Value& result) const;
    Status MultipleApply(const std::string& serials, const std::string& path, const std::string& action,
                         const Value& request, Value& result) const;

    std::pair<PrimaryApi::UriSet::const_iterator, bool> GetFirstGetUri(const std::string& selector,
                                                                       const std::string& path) const;

    // True when the last read on the calling thread of the device the selector reads from got
    // no answer in time.
    bool LastReadTimedOut(const std::string& selector) const;

    // Event thread only: the changed values of the single connected device, and the commit of
    // those that were delivered.
    std::unordered_map<std::string, Value> GetUpdate() const;
    void CommitUpdate(const std::vector<std::string>& deliveredPaths) const;

    // The model registries, for the parts that read their tables.
    const PrimaryApi* GetModelApi(uint16_t productId) const;

private:
    // The serial a read of the selector goes to; false when there is none.
    bool ReadTarget(const std::string& selector, std::string& serial) const;
    const PrimaryApi* FindApi(const std::shared_ptr<DeviceAccess>& device) const;
    // The connected device of that serial and its model's registry; DeviceNotFound or InvalidDevice.
    Status FindDeviceAndApi(const std::string& serial, std::shared_ptr<DeviceAccess>& device,
                            const PrimaryApi*& api) const;

    const DeviceDirectory& mManager;
    ModelApis mApis;
    NoDeviceApi mNoDeviceApi;
    mutable bool mSingleDevice = false;
    mutable const PrimaryApi* mUpdateApi = nullptr;
};

// The registries of the supported device models, keyed by USB product id.
Api::ModelApis MakeModelApis();

} // namespace Corvane::LoomApi

#include "httploom/api/Api.h"

#include "httploom/api/CsvText.h"
#include "httploom/api/DeviceAccess.h"
#include "httploom/api/DeviceDirectory.h"
#include "httploom/api/LoadLimiter.h"

#include <exception>

namespace Corvane::LoomApi
{

namespace
{
// A set that left the device as it was holds nothing back; a failed one may have reached the
// device and keeps its hold.
bool ChangedNothing(Status status)
{
    return status != Status::Ok && status != Status::Error;
}

bool IsAllSelector(const std::string& selector)
{
    return selector.empty() || selector == "*";
}

// A write counted against the model's quota, taken back when it left the device as it was.
Status CountedSet(LoadLimiter& limiter, const std::string& path, const Setter& set, DeviceAccess* device,
                  const Value& request, Value& result)
{
    const LoadLimiter::SetRecord record = limiter.IncrementSet(path.c_str());
    const Status status = set(device, request, result);
    if (ChangedNothing(status))
        limiter.UndoSet(path.c_str(), record);
    return status;
}

Status Combine(Status running, Status next)
{
    if (next == Status::Ok || running == Status::Error)
        return running;
    if (running == Status::Ok)
        return next;
    return running == next ? running : Status::Error;
}

// The write to each serial of a comma-separated list, statuses folded.
template <class Single> Status ForEachSerial(const std::string& serials, Single single)
{
    std::set<std::string> pieces;
    try
    {
        pieces = ToStringSet(serials);
    }
    catch (const std::exception&)
    {
        return Status::Error;
    }
    Status status = Status::Ok;
    for (const auto& serial : pieces)
        status = Combine(status, single(serial));
    return status;
}
} // namespace

Api::Api(const DeviceDirectory& manager) : Api(manager, MakeModelApis()) {}

Api::Api(const DeviceDirectory& manager, ModelApis models)
    : mManager(manager), mApis(std::move(models)), mNoDeviceApi(manager)
{
}

std::set<std::string> Api::GetConnectedSerials() const
{
    std::set<std::string> serials;
    for (const auto& connected : mManager.GetConnectedDevices())
        serials.insert(connected.serial);
    return serials;
}

const PrimaryApi* Api::FindApi(const std::shared_ptr<DeviceAccess>& device) const
{
    auto it = mApis.find(device->GetProductId());
    return it == mApis.end() ? nullptr : it->second.get();
}

const PrimaryApi* Api::GetModelApi(uint16_t productId) const
{
    auto it = mApis.find(productId);
    return it == mApis.end() ? nullptr : it->second.get();
}

Status Api::Get(const std::string& selector, const std::string& path, Value& result,
                GetCounting counting) const
{
    if (IsAllSelector(selector))
    {
        std::set<std::string> serials;
        try
        {
            serials = GetConnectedSerials();
        }
        catch (const std::exception&)
        {
            return Status::Error;
        }
        if (serials.empty())
            return NoDeviceGet(path, result);
        return SingleGet(*serials.begin(), path, result, counting);
    }
    const auto comma = selector.find(',');
    if (comma != std::string::npos)
        return SingleGet(selector.substr(0, comma), path, result, counting);
    return SingleGet(selector, path, result, counting);
}

Status Api::SingleGet(const std::string& serial, const std::string& path, Value& result,
                      GetCounting counting) const
{
    std::shared_ptr<DeviceAccess> device;
    try
    {
        device = mManager.FindBySerial(serial);
    }
    catch (const std::exception&)
    {
        return Status::Error;
    }
    if (!device)
        return NoDeviceGet(path, result);
    try
    {
        const PrimaryApi* api = FindApi(device);
        // The device-less endpoints do not depend on the targeted device's model.
        if (api == nullptr)
            return mNoDeviceApi.GetGet(path) ? NoDeviceGet(path, result) : Status::InvalidDevice;
        Getter get = api->GetGet(path);
        if (get)
        {
            if (counting == GetCounting::Skipped)
                return Status::Error;
            if (api->mLoadLimiter && counting == GetCounting::Counted && !api->mLoadLimiter->TryCountGet())
                return Status::TooManyRequests;
            return get(device.get(), result);
        }
        if (api->GetSet(path))
            return Status::WriteOnly;
        return NoDeviceGet(path, result);
    }
    catch (...)
    {
        return Status::Error;
    }
}

Status Api::NoDeviceGet(const std::string& path, Value& result) const
{
    Getter get = mNoDeviceApi.GetGet(path);
    if (get)
    {
        try
        {
            return get(nullptr, result);
        }
        catch (...)
        {
            return Status::Error;
        }
    }
    for (const auto& [pid, api] : mApis)
        if (api->GetGet(path))
            return Status::DeviceNotFound;
    return Status::NotAvailable;
}

Status Api::Set(const std::string& selector, const std::string& path, const Value& request,
                Value& result) const
{
    if (IsAllSelector(selector))
    {
        std::set<std::string> serials;
        std::string list;
        try
        {
            serials = GetConnectedSerials();
            if (serials.size() > 1)
                list = ToCsv(serials.begin(), serials.end());
        }
        catch (const std::exception&)
        {
            return Status::Error;
        }
        if (serials.empty())
            return Status::DeviceNotFound;
        if (serials.size() == 1)
            return SingleSet(*serials.begin(), path, request, result);
        return MultipleSet(list, path, request, result);
    }
    if (selector.find(',') != std::string::npos)
        return MultipleSet(selector, path, request, result);
    return SingleSet(selector, path, request, result);
}

Status Api::FindDeviceAndApi(const std::string& serial, std::shared_ptr<DeviceAccess>& device,
                             const PrimaryApi*& api) const
{
    device = mManager.FindBySerial(serial);
    if (!device)
        return Status::DeviceNotFound;
    api = FindApi(device);
    return api == nullptr ? Status::InvalidDevice : Status::Ok;
}

Status Api::SingleSet(const std::string& serial, const std::string& path, const Value& request,
                      Value& result) const
{
    try
    {
        std::shared_ptr<DeviceAccess> device;
        const PrimaryApi* api = nullptr;
        if (const Status found = FindDeviceAndApi(serial, device, api); found != Status::Ok)
            return found;
        Setter set = api->GetSet(path);
        if (!set)
            return api->GetGet(path) ? Status::ReadOnly : Status::NotAvailable;
        if (path != PrimaryApi::kUpdateEndpoints && api->mLoadLimiter)
        {
            if (!api->mLoadLimiter->IsSetAllowed(path.c_str()))
            {
                api->mLoadLimiter->AddLastValue(path, device, request);
                return Status::TooManyRequests;
            }
            return CountedSet(*api->mLoadLimiter, path, set, device.get(), request, result);
        }
        return set(device.get(), request, result);
    }
    catch (...)
    {
        return Status::Error;
    }
}

Status Api::MultipleSet(const std::string& serials, const std::string& path, const Value& request,
                        Value& result) const
{
    return ForEachSerial(serials,
                         [&](const std::string& serial) { return SingleSet(serial, path, request, result); });
}

Status Api::Apply(const std::string& selector, const std::string& path, const std::string& action,
                  const Value& request, Value& result) const
{
    if (IsAllSelector(selector))
    {
        std::set<std::string> serials;
        std::string list;
        try
        {
            serials = GetConnectedSerials();
            list = ToCsv(serials.begin(), serials.end());
        }
        catch (const std::exception&)
        {
            return Status::Error;
        }
        if (serials.size() == 1)
            return SingleApply(*serials.begin(), path, action, request, result);
        return MultipleApply(list, path, action, request, result);
    }
    if (selector.find(',') != std::string::npos)
        return MultipleApply(selector, path, action, request, result);
    return SingleApply(selector, path, action, request, result);
}

Status Api::SingleApply(const std::string& serial, const std::string& path, const std::string& action,
                        const Value& request, Value& result) const
{
    try
    {
        std::shared_ptr<DeviceAccess> device;
        const PrimaryApi* api = nullptr;
        if (const Status found = FindDeviceAndApi(serial, device, api); found != Status::Ok)
            return found;
        Setter apply = api->GetApply(path, action);
        if (!apply)
            return Status::NotAvailable;
        if (api->mLoadLimiter)
        {
            if (!api->mLoadLimiter->IsSetAllowed(path.c_str()))
                return Status::TooManyRequests;
            return CountedSet(*api->mLoadLimiter, path, apply, device.get(), request, result);
        }
        return apply(device.get(), request, result);
    }
    catch (...)
    {
        return Status::Error;
    }
}

Status Api::MultipleApply(const std::string& serials, const std::string& path, const std::string& action,
                          const Value& request, Value& result) const
{
    return ForEachSerial(serials, [&](const std::string& serial)
                         { return SingleApply(serial, path, action, request, result); });
}

bool Api::ReadTarget(const std::string& selector, std::string& serial) const
{
    if (!IsAllSelector(selector))
    {
        serial = selector.substr(0, selector.find(','));
        return true;
    }
    try
    {
        auto serials = GetConnectedSerials();
        if (serials.empty())
            return false;
        serial = *serials.begin();
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::pair<PrimaryApi::UriSet::const_iterator, bool> Api::GetFirstGetUri(const std::string& selector,
                                                                        const std::string& path) const
{
    std::string serial;
    if (ReadTarget(selector, serial))
    {
        try
        {
            auto device = mManager.FindBySerial(serial);
            if (device)
                if (const PrimaryApi* api = FindApi(device))
                    return {api->GetFirstGetUri(path), true};
        }
        catch (const std::exception&)
        {
        }
    }
    return {mNoDeviceApi.GetFirstGetUri(path), true};
}

bool Api::LastReadTimedOut(const std::string& selector) const
{
    std::string serial;
    if (!ReadTarget(selector, serial))
        return false;
    try
    {
        auto device = mManager.FindBySerial(serial);
        return device && device->LastReadTimedOut();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

std::unordered_map<std::string, Value> Api::GetUpdate() const
{
    mUpdateApi = nullptr;
    std::set<std::string> serials;
    try
    {
        serials = GetConnectedSerials();
    }
    catch (const std::exception&)
    {
    }
    if (serials.size() == 1)
    {
        mSingleDevice = true;
        try
        {
            auto device = mManager.FindBySerial(*serials.begin());
            if (!device)
                return {};
            const PrimaryApi* api = FindApi(device);
            if (api == nullptr)
                return {};
            mUpdateApi = api;
            return api->GetUpdate(device);
        }
        catch (const std::exception&)
        {
            return {};
        }
    }
    if (mSingleDevice)
    {
        mSingleDevice = false;
        for (const auto& serial : serials)
        {
            try
            {
                auto device = mManager.FindBySerial(serial);
                const PrimaryApi* api = device ? FindApi(device) : nullptr;
                if (api != nullptr && api->mObserver)
                    api->mObserver->Clear();
            }
            catch (const std::exception&)
            {
            }
        }
    }
    return {};
}

void Api::CommitUpdate(const std::vector<std::string>& deliveredPaths) const
{
    if (mUpdateApi != nullptr)
        mUpdateApi->CommitUpdate(deliveredPaths);
}

} // namespace Corvane::LoomApi

#include "httploom/api/PrimaryApi.h"

#include "httploom/api/LoadLimiter.h"

#include <boost/variant/get.hpp>

namespace Corvane::LoomApi
{

const std::string PrimaryApi::kSentinel(14, '}');

PrimaryApi::PrimaryApi(std::unique_ptr<IStateObserver> observer) : mObserver(std::move(observer))
{
    mGetUris.insert(kSentinel);
    mDeferredUris.insert(kSentinel);
}

PrimaryApi::~PrimaryApi()
{
    // The limiter's checker thread may call setters: it goes before anything it could reach.
    mLoadLimiter.reset();
    mObserver.reset();
}

void PrimaryApi::Insert(const std::string& path, const Getter& get, const Setter& set)
{
    if (path.empty() || (!get && !set))
        return;
    mGetUris.insert(path);
    auto& entry = mEndpoints[path];
    if (get)
        entry.first = get;
    if (set)
        entry.second = set;
}

void PrimaryApi::InsertApply(const std::string& path, const std::string& action, const Setter& apply)
{
    if (path.empty() || action.empty())
        return;
    mApplies[path + "/" + action] = apply;
}

const Getter& PrimaryApi::GetGet(const std::string& path) const
{
    static const Getter null_get;
    auto it = mEndpoints.find(path);
    return it == mEndpoints.end() ? null_get : it->second.first;
}

const Setter& PrimaryApi::GetSet(const std::string& path) const
{
    static const Setter null_set;
    auto it = mEndpoints.find(path);
    return it == mEndpoints.end() ? null_set : it->second.second;
}

const Setter& PrimaryApi::GetApply(const std::string& path, const std::string& action) const
{
    static const Setter null_apply;
    auto it = mApplies.find(path + "/" + action);
    return it == mApplies.end() ? null_apply : it->second;
}

PrimaryApi::UriSet::const_iterator PrimaryApi::GetFirstGetUri(const std::string& path) const
{
    auto it = mGetUris.lower_bound(path);
    if (it != mGetUris.end() && it->size() > path.size() && it->compare(0, path.size(), path) == 0 &&
        (*it)[path.size()] == '/')
        return it;
    return std::prev(mGetUris.end());
}

std::unordered_map<std::string, Value> PrimaryApi::GetUpdate(const std::weak_ptr<DeviceAccess>& device) const
{
    if (!mObserver)
        return {};
    return mObserver->GetUpdate(device);
}

void PrimaryApi::CommitUpdate(const std::vector<std::string>& deliveredPaths) const
{
    if (mObserver)
        mObserver->CommitUpdate(deliveredPaths);
}

void PrimaryApi::RegisterUpdatedEndpoints()
{
    if (!mObserver)
        return;
    IStateObserver* observer = mObserver.get();
    Insert(kUpdateEndpoints, Getter(),
           [observer](DeviceAccess*, const Value& request, Value& result)
           {
               std::string endpoints = boost::get<std::string>(request);
               if (!observer->SetObservedEndpoints(endpoints))
                   return Status::Error;
               result = endpoints;
               return Status::Ok;
           });
}

} // namespace Corvane::LoomApi

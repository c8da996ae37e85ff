#pragma once

// The endpoint registry of one device model: paths bound to getters, setters and named apply
// actions, the ordered path set for parent walks, the model's state observer and load limiter.
// Filled by the owner's constructor, read without locks afterwards.

#include "httploom/api/IStateObserver.h"
#include "httploom/api/Value.h"

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace Corvane::LoomApi
{

class LoadLimiter;

class PrimaryApi
{
public:
    using UriSet = std::set<std::string>;

    // Greater than every path (paths begin with "/"), so prefix walks always stop on it.
    static const std::string kSentinel;
    static constexpr const char* kUpdateEndpoints = "/update/endpoints";

    explicit PrimaryApi(std::unique_ptr<IStateObserver> observer);
    ~PrimaryApi();
    PrimaryApi(const PrimaryApi&) = delete;
    PrimaryApi& operator=(const PrimaryApi&) = delete;

    void Insert(const std::string& path, const Getter& get, const Setter& set);
    void InsertApply(const std::string& path, const std::string& action, const Setter& apply);

    const Getter& GetGet(const std::string& path) const;
    const Setter& GetSet(const std::string& path) const;
    const Setter& GetApply(const std::string& path, const std::string& action) const;
    // First registered path strictly below path; the sentinel's position when there is none.
    UriSet::const_iterator GetFirstGetUri(const std::string& path) const;
    std::unordered_map<std::string, Value> GetUpdate(const std::weak_ptr<DeviceAccess>& device) const;
    void CommitUpdate(const std::vector<std::string>& deliveredPaths) const;
    void RegisterUpdatedEndpoints();

    const UriSet& GetUris() const { return mGetUris; }
    const UriSet& GetDeferredUris() const { return mDeferredUris; }

    // Members are read directly by the dispatcher; destruction order matters (limiter first).
    std::unordered_map<std::string, std::pair<Getter, Setter>> mEndpoints;
    std::unordered_map<std::string, Setter> mApplies;
    UriSet mGetUris;
    UriSet mDeferredUris;
    std::unique_ptr<IStateObserver> mObserver;
    std::unique_ptr<LoadLimiter> mLoadLimiter;
};

} // namespace Corvane::LoomApi

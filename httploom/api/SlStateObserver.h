#pragma once

// Base of the model state observers: keeps the clients' subscriptions with their expiry, reads
// the subscribed words of the connected device through a per-poll cache and proposes the values
// that differ from those last delivered, formatted for the client. Models supply the tables of
// observable endpoints and formatters, and hooks for values no single word holds.

#include "httploom/api/IStateObserver.h"
#include "httploom/api/ParameterKey.h"

#include <chrono>
#include <functional>
#include <mutex>

namespace Corvane::LoomApi
{

class SlStateObserver : public IStateObserver
{
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    static constexpr std::chrono::seconds kSubscriptionLifetime{60};

    // The tables outlive the observer. The clock is the system clock unless a test replaces it.
    SlStateObserver(const FormatterMap* formatters, const ParameterKeyMap* parameterKeys,
                    Clock now = nullptr);

    bool SetObservedEndpoints(std::string& endpoints) override;
    void Clear() override;
    std::unordered_map<std::string, Value> GetUpdate(const std::weak_ptr<DeviceAccess>& device) override;
    void CommitUpdate(const std::vector<std::string>& deliveredPaths) override;

protected:
    // The value of a key read from a device word (not a special key); blank when it cannot be read.
    Value GetValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key, ParameterCache& cache) const;

    // Called at the start of every poll; may fill the cache with words read in bulk.
    virtual void InitCache(const std::weak_ptr<DeviceAccess>& device, ParameterCache& cache) const;
    // The value of a key with the special request: the sample rate and the preferred clock
    // source here; models handle their own entities and hand the others to this one.
    virtual Value GetSpecialValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key,
                                  ParameterCache& cache) const;

    const ParameterKeyMap& ParameterKeys() const { return *mParameterKeys; }

private:
    mutable std::mutex mMutex;
    std::unordered_map<std::string, TimePoint> mObserved;
    bool mActive = false;
    // Raw values last delivered to the clients.
    std::unordered_map<std::string, Value> mLastValues;
    // Raw values of the latest poll's proposals, waiting for CommitUpdate.
    std::unordered_map<std::string, Value> mProposed;
    const FormatterMap* mFormatters;
    const ParameterKeyMap* mParameterKeys;
    Clock mNow;
};

} // namespace Corvane::LoomApi

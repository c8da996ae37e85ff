#pragma once

// What a model registry needs of its state observer: subscriptions, the changed values of one
// poll, and the commit of what was actually delivered. A poll only proposes changes; a value
// counts as reported once CommitUpdate names its path, so an update that could not be sent is
// proposed again at the next poll.

#include "httploom/api/Value.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane::LoomApi
{

class IStateObserver
{
public:
    virtual ~IStateObserver() = default;

    // Subscribes the known endpoints of the comma-separated list and removes the others from the
    // text; false (text untouched) while the observer is inactive.
    virtual bool SetObservedEndpoints(std::string& endpoints) = 0;
    // Ends all subscriptions and deactivates the observer until the next poll.
    virtual void Clear() = 0;
    // Subscribed endpoints whose value differs from the one last committed.
    virtual std::unordered_map<std::string, Value> GetUpdate(const std::weak_ptr<DeviceAccess>& device) = 0;
    // Records the values of these paths from the latest poll as reported.
    virtual void CommitUpdate(const std::vector<std::string>& deliveredPaths) = 0;
};

} // namespace Corvane::LoomApi

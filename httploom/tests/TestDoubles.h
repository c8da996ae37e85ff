#pragma once

// Scripted devices, a device directory, a state observer and request/response doubles for the
// API core and service tests.

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/DeviceDirectory.h"
#include "httploom/api/IStateObserver.h"
#include "server/include/IRequest.h"
#include "server/include/IResponse.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace Corvane::LoomApi::Test
{

class FakeDevice : public DeviceAccess
{
public:
    explicit FakeDevice(uint16_t pid, bool ready = true) : pid(pid), ready(ready) {}

    uint16_t GetProductId() const override { return pid; }
    bool IsReady() const override { return ready; }
    bool LastReadTimedOut() const override { return lastReadTimedOut; }
    bool GetParameterWord(uint16_t entity, uint16_t param, uint16_t& word, uint8_t request) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++reads;
        lastReadTimedOut = timingOut;
        if (timingOut)
            return false;
        auto it = words.find({entity, param, request});
        if (failReads || it == words.end())
            return false;
        word = it->second;
        return true;
    }
    bool SetParameterWord(uint16_t entity, uint16_t param, uint16_t word, uint8_t request) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        writes.push_back({entity, param, word, request});
        words[{entity, param, request}] = word;
        return !failWrites;
    }
    uint32_t GetSampleRate() const override { return sampleRate; }
    bool SetSampleRate(uint32_t rate, uint32_t) override
    {
        sampleRate = rate;
        return true;
    }
    bool GetClockSource(uint8_t, uint8_t& position) override
    {
        position = clockPosition;
        return true;
    }
    int SetClockSource(uint8_t, uint8_t position, uint32_t) override
    {
        clockPosition = position;
        return 0;
    }

    struct Write
    {
        uint16_t entity, param, word;
        uint8_t request;
    };

    uint16_t pid;
    bool ready;
    std::mutex mutex;
    std::map<std::tuple<uint16_t, uint16_t, uint8_t>, uint16_t> words;
    std::vector<Write> writes;
    std::atomic<int> reads{0};
    bool failReads = false;
    // Reads time out.
    bool timingOut = false;
    std::atomic<bool> lastReadTimedOut{false};
    bool failWrites = false;
    uint32_t sampleRate = 48000;
    uint8_t clockPosition = 0;
};

class FakeDirectory : public DeviceDirectory
{
public:
    std::shared_ptr<FakeDevice> Add(const std::string& serial, uint16_t pid, bool ready = true)
    {
        auto device = std::make_shared<FakeDevice>(pid, ready);
        std::lock_guard<std::mutex> lock(mutex);
        entries.push_back({serial, device});
        return device;
    }
    void Remove(const std::string& serial)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->serial == serial)
            {
                entries.erase(it);
                return;
            }
    }
    std::vector<Connected> GetConnectedDevices() const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return entries;
    }
    std::shared_ptr<DeviceAccess> FindBySerial(const std::string& serial) const override
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto& entry : entries)
            if (entry.serial == serial)
                return entry.device;
        return nullptr;
    }

    mutable std::mutex mutex;
    std::vector<Connected> entries;
};

// Proposes whatever the test puts in 'changes' and keeps it until committed.
class FakeObserver : public IStateObserver
{
public:
    bool SetObservedEndpoints(std::string& endpoints) override
    {
        if (!active)
            return false;
        subscribed = endpoints;
        return true;
    }
    void Clear() override
    {
        active = false;
        ++clears;
    }
    std::unordered_map<std::string, Value> GetUpdate(const std::weak_ptr<DeviceAccess>&) override
    {
        active = true;
        ++polls;
        return changes;
    }
    void CommitUpdate(const std::vector<std::string>& deliveredPaths) override
    {
        for (const auto& path : deliveredPaths)
            changes.erase(path);
    }

    bool active = false;
    int clears = 0;
    int polls = 0;
    std::string subscribed;
    std::unordered_map<std::string, Value> changes;
};

// One poll of an observer whose every proposal is delivered, as by a service whose buffer is
// large enough: the update, committed whole.
inline std::unordered_map<std::string, Value> PollAndCommit(IStateObserver& observer,
                                                            const std::weak_ptr<DeviceAccess>& device)
{
    auto update = observer.GetUpdate(device);
    std::vector<std::string> delivered;
    for (const auto& entry : update)
        delivered.push_back(entry.first);
    observer.CommitUpdate(delivered);
    return update;
}

} // namespace Corvane::LoomApi::Test

namespace Corvane::HttpLoom::Test
{

class FakeRequest : public Companion::IRequest
{
public:
    FakeRequest(std::string path, std::optional<std::string> body = std::nullopt)
        : path(std::move(path)), body(std::move(body))
    {
    }
    FakeRequest& Header(const std::string& name, const std::string& value)
    {
        headers[name] = value;
        return *this;
    }
    const char* GetBody() const override { return body && !body->empty() ? body->c_str() : nullptr; }
    const char* GetPath() const override { return path.c_str(); }
    const char* GetPathParam(const char*) const override { return nullptr; }
    const char* GetQueryParam(const char*) const override { return nullptr; }
    const char* GetHeaderParam(const char* name) const override
    {
        auto it = headers.find(name);
        return it == headers.end() ? nullptr : it->second.c_str();
    }

    std::string path;
    std::optional<std::string> body;
    std::map<std::string, std::string> headers;
};

class FakeResponse : public Companion::IResponse
{
public:
    int SetStatus(int code, const char* text) override
    {
        status = code;
        reason = text == nullptr ? "" : text;
        ++statusCalls;
        return 0;
    }
    int SetBody(const char* text, const char* type, unsigned int length) override
    {
        body = length == 0 ? std::string(text) : std::string(text, length);
        contentType = type;
        return 0;
    }
    int AddHeader(const char* name, const char* value) override
    {
        headers.emplace_back(name, value);
        return 0;
    }

    int status = 0;
    int statusCalls = 0;
    std::string reason;
    std::optional<std::string> body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;
};

} // namespace Corvane::HttpLoom::Test

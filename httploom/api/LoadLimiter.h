#pragma once

// Protects one device model from request floods: a quota of reads and writes per check period,
// slow paths that may be set only once per hold time, and paths whose set blocks every write of
// the model for a while. Its checker thread opens a new period every check period.

#include "httploom/api/Value.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace Corvane::LoomApi
{

class PrimaryApi;

class LoadLimiter
{
public:
    // Guarded by the limiter's rules lock.
    struct SlowSetRule
    {
        // 0: the path may be set; otherwise periods since its last set, counted from 1.
        int32_t counter = 0;
        uint32_t ticks = 0;
        // Sets recorded on the path so far.
        uint64_t sets = 0;
    };

    // What IncrementSet recorded, for UndoSet.
    struct SetRecord
    {
        bool startedHold = false;
        uint64_t sequence = 0;
    };

    struct LastValue
    {
        std::weak_ptr<DeviceAccess> device;
        Value value;
        std::atomic<bool> pending{false};
    };

    // Throws std::invalid_argument for a period that does not divide 1000 or is below 100 ms.
    // Without startThread no period ends by itself (tests drive Tick).
    LoadLimiter(const PrimaryApi& api, uint32_t getsPerSecond, uint32_t setsPerSecond, uint32_t checkPeriodMs,
                bool startThread = true);
    ~LoadLimiter();
    // Starts the checker thread of a limiter made without it, once its rules are in place: the
    // rule tables are read by the thread without a lock. Does nothing while the thread runs.
    void Start();
    LoadLimiter(const LoadLimiter&) = delete;
    LoadLimiter& operator=(const LoadLimiter&) = delete;

    bool IsSetAllowed(const char* path) const;
    SetRecord IncrementSet(const char* path);
    // The set recorded by IncrementSet changed nothing (refused or ignored): the hold of its slow
    // or blocking path ends, unless the hold was there before it or another set on the path has
    // been recorded since (that one may have changed the device).
    void UndoSet(const char* path, const SetRecord& record);
    void AddSlowSetRule(const std::string& path, uint32_t timeMs);
    bool AddBlockingSetRule(const char* path, uint32_t timeMs);
    void AddLastValue(const std::string& path, const std::weak_ptr<DeviceAccess>& device, const Value& value);
    void SendLastValues();
    // The work of one ended period.
    void Tick();

    uint32_t GetCheckPeriodMs() const { return mCheckPeriodMs; }
    // The dispatcher counts gets itself.
    bool TryCountGet();
    uint32_t GetMaxGets() const { return mMaxGets; }
    uint32_t GetMaxSets() const { return mMaxSets; }

private:
    void RunCheck();

    uint32_t mCheckPeriodMs;
    std::unordered_map<std::string, SlowSetRule> mSlowSetRules;
    std::atomic<uint32_t> mGetCount{0};
    uint32_t mMaxGets;
    std::atomic<uint32_t> mSetCount{0};
    uint32_t mMaxSets;
    std::atomic<bool> mStop{false};
    const PrimaryApi& mApi;
    std::unordered_map<std::string, LastValue> mLastValues;
    std::mutex mLastValuesMutex;
    // The rule counters and the block change together with the sets that start and undo them.
    mutable std::mutex mRulesMutex;
    int32_t mBlockTicks = 0;
    std::unordered_set<std::string> mBlockingUris;
    std::mutex mWakeMutex;
    std::condition_variable mWake;
    std::thread mThread;
};

} // namespace Corvane::LoomApi

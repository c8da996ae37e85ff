#include "httploom/api/LoadLimiter.h"

#include "httploom/api/PrimaryApi.h"
#include "logging/Log.h"

#include <chrono>
#include <stdexcept>

namespace Corvane::LoomApi
{

namespace
{
uint32_t Quota(uint32_t perSecond, uint32_t periodMs)
{
    const uint64_t product = uint64_t(perSecond) * periodMs;
    return product < 1000 ? 1u : uint32_t(product / 1000);
}

uint32_t ValidPeriod(uint32_t periodMs)
{
    if (periodMs == 0 || 1000 % periodMs != 0)
        throw std::invalid_argument("Error: Check period must be a divisor of 1000.");
    if (periodMs < 100)
        throw std::invalid_argument("Error: Minimal check period is 100ms.");
    return periodMs;
}
} // namespace

LoadLimiter::LoadLimiter(const PrimaryApi& api, uint32_t getsPerSecond, uint32_t setsPerSecond,
                         uint32_t checkPeriodMs, bool startThread)
    : mCheckPeriodMs(ValidPeriod(checkPeriodMs)), mMaxGets(Quota(getsPerSecond, checkPeriodMs)),
      mMaxSets(Quota(setsPerSecond, checkPeriodMs)), mApi(api)
{
    for (const auto& path : api.GetDeferredUris())
        if (path != PrimaryApi::kSentinel)
            mLastValues.try_emplace(path);
    if (startThread)
        mThread = std::thread(&LoadLimiter::RunCheck, this);
}

LoadLimiter::~LoadLimiter()
{
    {
        std::lock_guard<std::mutex> lock(mWakeMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

void LoadLimiter::Start()
{
    if (!mThread.joinable())
        mThread = std::thread(&LoadLimiter::RunCheck, this);
}

void LoadLimiter::RunCheck()
{
    std::unique_lock<std::mutex> lock(mWakeMutex);
    while (!mStop)
    {
        mWake.wait_for(lock, std::chrono::milliseconds(mCheckPeriodMs), [this] { return mStop.load(); });
        if (mStop)
            break;
        lock.unlock();
        try
        {
            Tick();
        }
        catch (const std::exception& e)
        {
            WriteLog("httploom", ELogLevel::Error, "load limiter tick failed: ", e.what());
        }
        lock.lock();
    }
}

void LoadLimiter::Tick()
{
    {
        std::lock_guard<std::mutex> lock(mRulesMutex);
        if (mBlockTicks > 0)
        {
            --mBlockTicks;
            mGetCount = 0;
            return;
        }
    }
    SendLastValues();
    {
        std::lock_guard<std::mutex> lock(mRulesMutex);
        for (auto& [path, rule] : mSlowSetRules)
        {
            if (rule.counter == 0)
                continue;
            rule.counter = uint32_t(rule.counter) >= rule.ticks ? 0 : rule.counter + 1;
        }
    }
    mGetCount = 0;
    mSetCount = 0;
}

bool LoadLimiter::TryCountGet()
{
    if (mGetCount >= mMaxGets)
        return false;
    ++mGetCount;
    return true;
}

bool LoadLimiter::IsSetAllowed(const char* path) const
{
    if (path == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(mRulesMutex);
    if (mBlockTicks > 0)
        return false;
    auto rule = mSlowSetRules.find(path);
    if (rule != mSlowSetRules.end())
        return rule->second.counter == 0;
    return mSetCount < mMaxSets;
}

LoadLimiter::SetRecord LoadLimiter::IncrementSet(const char* path)
{
    SetRecord record;
    if (path == nullptr)
        return record;
    auto last = mLastValues.find(path);
    if (last != mLastValues.end())
        last->second.pending = false;
    auto rule = mSlowSetRules.find(path);
    if (rule == mSlowSetRules.end())
    {
        ++mSetCount;
        return record;
    }
    const bool blocking = mBlockingUris.count(path) != 0;
    // The values held back so far go out before the block starts.
    if (blocking)
        SendLastValues();
    std::lock_guard<std::mutex> lock(mRulesMutex);
    if (blocking)
    {
        record.startedHold = mBlockTicks == 0;
        mBlockTicks = int32_t(rule->second.ticks);
    }
    else
    {
        record.startedHold = rule->second.counter == 0;
        ++rule->second.counter;
    }
    record.sequence = ++rule->second.sets;
    return record;
}

void LoadLimiter::UndoSet(const char* path, const SetRecord& record)
{
    if (path == nullptr || !record.startedHold)
        return;
    auto rule = mSlowSetRules.find(path);
    if (rule == mSlowSetRules.end())
        return;
    std::lock_guard<std::mutex> lock(mRulesMutex);
    if (rule->second.sets != record.sequence)
        return;
    if (mBlockingUris.count(path) != 0)
        mBlockTicks = 0;
    else
        rule->second.counter = 0;
}

void LoadLimiter::AddSlowSetRule(const std::string& path, uint32_t timeMs)
{
    if (timeMs % mCheckPeriodMs != 0)
        return;
    mSlowSetRules[path].ticks = timeMs / mCheckPeriodMs;
}

bool LoadLimiter::AddBlockingSetRule(const char* path, uint32_t timeMs)
{
    if (path == nullptr || timeMs % mCheckPeriodMs != 0)
        return false;
    mSlowSetRules[path].ticks = timeMs / mCheckPeriodMs;
    mBlockingUris.insert(path);
    return true;
}

void LoadLimiter::AddLastValue(const std::string& path, const std::weak_ptr<DeviceAccess>& device,
                               const Value& value)
{
    auto last = mLastValues.find(path);
    if (last == mLastValues.end())
        return;
    {
        std::lock_guard<std::mutex> lock(mLastValuesMutex);
        last->second.device = device;
        last->second.value = value;
    }
    last->second.pending = true;
}

void LoadLimiter::SendLastValues()
{
    std::lock_guard<std::mutex> lock(mLastValuesMutex);
    for (auto& [path, last] : mLastValues)
    {
        if (!last.pending)
            continue;
        auto device = last.device.lock();
        if (!device)
            continue;
        try
        {
            Setter set = mApi.GetSet(path);
            if (set)
            {
                Value scratch;
                set(device.get(), last.value, scratch);
            }
        }
        catch (const std::exception& e)
        {
            WriteLog("httploom", ELogLevel::Warning, "deferred set of ", path, " failed: ", e.what());
        }
        last.pending = false;
    }
}

} // namespace Corvane::LoomApi

#include "httploom/api/SlStateObserver.h"

#include "httploom/api/DeviceAccess.h"
#include "httploom/api/SlClock.h"
#include "logging/Log.h"

#include <boost/variant/get.hpp>

#include <exception>
#include <limits>

namespace Corvane::LoomApi
{

SlStateObserver::SlStateObserver(const FormatterMap* formatters, const ParameterKeyMap* parameterKeys,
                                 Clock now)
    : mFormatters(formatters), mParameterKeys(parameterKeys),
      mNow(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); }))
{
}

bool SlStateObserver::SetObservedEndpoints(std::string& endpoints)
{
    try
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mActive)
            return false;
        const TimePoint expiry = mNow() + kSubscriptionLifetime;
        std::string accepted;
        bool first = true;
        std::size_t start = 0;
        while (true)
        {
            const std::size_t comma = endpoints.find(',', start);
            const std::string piece =
                endpoints.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (mParameterKeys != nullptr && mParameterKeys->count(piece) != 0)
            {
                auto [it, inserted] = mObserved.try_emplace(piece, expiry);
                if (!inserted && it->second < expiry)
                    it->second = expiry;
                if (!first)
                    accepted += ',';
                accepted += piece;
                first = false;
            }
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        endpoints = std::move(accepted);
        return true;
    }
    catch (const std::exception& e)
    {
        WriteLog("httploom", ELogLevel::Warning, "subscription failed: ", e.what());
        return false;
    }
}

void SlStateObserver::Clear()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mActive = false;
    mObserved.clear();
    mProposed.clear();
}

std::unordered_map<std::string, Value> SlStateObserver::GetUpdate(const std::weak_ptr<DeviceAccess>& device)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mActive = true;
    mProposed.clear();
    std::unordered_map<std::string, Value> result;
    // The path being worked on when an exception ends the poll.
    const std::string* current = nullptr;
    Value currentValue;
    try
    {
        if (device.expired() || mParameterKeys == nullptr)
            return result;
        ParameterCache cache;
        InitCache(device, cache);
        const TimePoint now = mNow();
        for (auto it = mObserved.begin(); it != mObserved.end();)
        {
            if (it->second <= now)
            {
                it = mObserved.erase(it);
                continue;
            }
            current = nullptr;
            const std::string& path = it->first;
            ++it;
            auto key = mParameterKeys->find(path);
            if (key == mParameterKeys->end())
                continue;
            current = &path;
            currentValue = key->second.request == ParameterKey::kSpecialRequest
                               ? GetSpecialValue(device, key->second, cache)
                               : GetValue(device, key->second, cache);
            if (currentValue == mLastValues[path])
                continue;
            const Formatter* formatter = nullptr;
            if (mFormatters != nullptr)
            {
                auto found = mFormatters->find(path);
                if (found != mFormatters->end() && found->second)
                    formatter = &found->second;
            }
            // A value that could not be read reaches the client as null, formatted path or not.
            if (formatter != nullptr && currentValue.which() != ValueIndex::Blank)
            {
                Value& entry = result[path];
                entry = boost::blank();
                (*formatter)(entry, boost::get<int>(currentValue));
            }
            else
            {
                result[path] = currentValue;
            }
            mProposed[path] = currentValue;
        }
        return result;
    }
    catch (const std::exception& e)
    {
        WriteLog("httploom", ELogLevel::Warning, "update poll failed: ", e.what());
        // The value that could not be formatted counts as reported, so that it does not hold back
        // the other endpoints at every poll; the others are proposed again next time.
        if (current != nullptr)
            mLastValues[*current] = currentValue;
        mProposed.clear();
        return {};
    }
}

void SlStateObserver::CommitUpdate(const std::vector<std::string>& deliveredPaths)
{
    std::lock_guard<std::mutex> lock(mMutex);
    for (const auto& path : deliveredPaths)
    {
        auto proposed = mProposed.find(path);
        if (proposed == mProposed.end())
            continue;
        mLastValues[path] = std::move(proposed->second);
        mProposed.erase(proposed);
    }
}

Value SlStateObserver::GetValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key,
                                ParameterCache& cache) const
{
    try
    {
        const bool bit = key.kind == ParameterKey::KindBit;
        ParameterKey wordKey = key;
        if (bit)
            wordKey.param = 0;
        auto cached = cache.find(wordKey);
        if (cached == cache.end())
        {
            auto locked = device.lock();
            if (!locked)
                return Value();
            uint16_t word = 0;
            if (!locked->GetParameterWord(wordKey.entity, wordKey.param, word, wordKey.request))
                return Value();
            cached = cache.emplace(wordKey, word).first;
        }
        const uint16_t word = cached->second;
        if (bit)
        {
            const unsigned shift = key.param % 32;
            return Value(shift < 16 && ((word >> shift) & 1u) != 0);
        }
        if (key.kind == ParameterKey::KindBool)
            return Value(word != 0);
        return Value(int(word));
    }
    catch (const std::exception&)
    {
        return Value();
    }
}

void SlStateObserver::InitCache(const std::weak_ptr<DeviceAccess>&, ParameterCache&) const {}

Value SlStateObserver::GetSpecialValue(const std::weak_ptr<DeviceAccess>& device, ParameterKey key,
                                       ParameterCache& cache) const
{
    try
    {
        if (key.entity == ParameterKey::kSampleRateEntity)
        {
            auto locked = device.lock();
            const uint32_t rate = locked ? locked->GetSampleRate() : 0;
            if (rate == 0 || rate > uint32_t(std::numeric_limits<int>::max()))
                return Value();
            return Value(int(rate));
        }
        if (key.entity == ParameterKey::kPreferredSourceEntity)
        {
            auto preferred = mParameterKeys->find("/clock/preferred_source");
            if (preferred == mParameterKeys->end())
                return Value();
            auto cached = cache.find(preferred->second);
            if (cached == cache.end())
            {
                uint8_t position = 0;
                auto locked = device.lock();
                if (!locked || !locked->GetClockSource(kClockSelectorEntity, position))
                    position = 0;
                cached = cache.emplace(preferred->second, position).first;
            }
            return Value(int(cached->second));
        }
        return Value();
    }
    catch (const std::exception&)
    {
        return Value();
    }
}

} // namespace Corvane::LoomApi

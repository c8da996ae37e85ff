#include "slcc/src/Controller/ParamValue.h"

#include "logging/CLog.h"
#include "logging/Log.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Corvane
{

ParamValue::ParamValue()
{
    std::memset(data.bytes, 0, sizeof data.bytes);
}

ParamValue::ParamValue(const ParamValue& other) : ParamValue()
{
    *this = other;
}

ParamValue::ParamValue(ParamValue&& other) noexcept : ParamValue()
{
    std::lock_guard<std::mutex> lock(other.mutex);
    TakeContents(other);
}

ParamValue& ParamValue::operator=(ParamValue&& other) noexcept
{
    if (this == &other)
        return *this;
    // Taken from the other value under its lock, stored under this one's: never both at once.
    ParamValue taken;
    {
        std::lock_guard<std::mutex> lock(other.mutex);
        taken.TakeContents(other);
    }
    std::lock_guard<std::mutex> lock(mutex);
    ReleaseHeapBuffer();
    TakeContents(taken);
    return *this;
}

void ParamValue::TakeContents(ParamValue& other)
{
    data = other.data;
    capacity = other.capacity;
    mDataByteSize = other.mDataByteSize;
    mType = other.mType;
    std::memset(other.data.bytes, 0, sizeof other.data.bytes);
    other.capacity = 0;
    other.mDataByteSize = sizeof(float);
    other.mType = kType_Float;
}

ParamValue::~ParamValue()
{
    ReleaseHeapBuffer();
}

void ParamValue::ReleaseHeapBuffer()
{
    if (HoldsHeapBuffer())
    {
        delete[] data.heap;
        std::memset(data.bytes, 0, sizeof data.bytes);
        capacity = 0;
    }
}

ParamValue& ParamValue::operator=(const ParamValue& other)
{
    if (this == &other)
        return *this;
    // Taken from the other value under its lock, stored under this one's: never both at once.
    std::uint32_t type;
    std::uint8_t floatBytes[sizeof(float)] = {};
    std::string bytes;
    {
        std::lock_guard<std::mutex> lock(other.mutex);
        type = other.mType;
        if (type == kType_Float)
            std::memcpy(floatBytes, other.data.bytes, sizeof floatBytes);
        else
            bytes.assign(reinterpret_cast<const char*>(other.Bytes()), other.mDataByteSize);
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (type == kType_Data)
        StoreBytes(bytes.data(), bytes.size());
    else if (type == kType_Float)
    {
        // What SetData does with the float's bytes, without its checks: a float is always whole.
        ReleaseHeapBuffer();
        std::memset(data.bytes, 0, sizeof data.bytes);
        std::memcpy(data.bytes, floatBytes, sizeof floatBytes);
        mType = kType_Float;
        mDataByteSize = sizeof(float);
    }
    else
    {
        WriteLog("internal", ELogLevel::Error, "assert fail  => ", "false", "\n", "at file : ", "ParamValue",
                 ":", 134, "\n");
        CSingleton<CLog>::getInstance()->OnAssertFailure("internal", "false");
    }
    return *this;
}

void ParamValue::SetBytes(const void* source, std::size_t length)
{
    std::lock_guard<std::mutex> lock(mutex);
    StoreBytes(source, length);
}

bool ParamValue::SetData(const void* source, std::uint32_t kind, std::size_t length)
{
    std::lock_guard<std::mutex> lock(mutex);
    return StoreData(source, kind, length);
}

void ParamValue::StoreBytes(const void* source, std::size_t length)
{
    if (length <= kInPlaceBytes)
    {
        std::uint8_t copied[kInPlaceBytes] = {};
        if (source)
            std::memcpy(copied, source, length);
        ReleaseHeapBuffer();
        std::memcpy(data.bytes, copied, sizeof copied);
    }
    else if (HoldsHeapBuffer() && capacity >= length && capacity <= 2 * length)
    {
        if (source)
            std::memmove(data.heap, source, length);
        else
            std::memset(data.heap, 0, length);
    }
    else
    {
        // Allocate before releasing: a failed allocation leaves the value as it was.
        auto* fresh = new std::uint8_t[length];
        if (source)
            std::memcpy(fresh, source, length);
        else
            std::memset(fresh, 0, length);
        ReleaseHeapBuffer();
        data.heap = fresh;
        capacity = length;
    }
    mType = kType_Data;
    mDataByteSize = length;
}

bool ParamValue::StoreData(const void* source, std::uint32_t kind, std::size_t length)
{
    if (!source)
        return false;
    if (kind == kType_Float)
    {
        // A shorter source is read only as far as it goes.
        std::uint8_t floatBytes[sizeof(float)] = {};
        std::memcpy(floatBytes, source, std::min(length, sizeof floatBytes));
        ReleaseHeapBuffer();
        std::memset(data.bytes, 0, sizeof data.bytes);
        std::memcpy(data.bytes, floatBytes, sizeof floatBytes);
        mType = kType_Float;
        mDataByteSize = sizeof(float);
        if (length == sizeof(float))
            return true;
        WriteLog("internal", ELogLevel::Error, "datasize should be 4");
        return false;
    }
    if (kind == kType_Data)
    {
        if (mType != kType_Data)
        {
            WriteLog("internal", ELogLevel::Error, "param value : data copied but buffer not initialized ");
            return false;
        }
        if (length > mDataByteSize)
        {
            WriteLog("internal", ELogLevel::Error,
                     "param value : data copied is bigger than the buffer size ", "\n", "[LOG] ## ",
                     "mDataByteSize", " = ", mDataByteSize, "\n", "[LOG] ## ", "inDataSize", " = ", length);
            return false;
        }
        std::uint8_t* buffer = HoldsHeapBuffer() ? data.heap : data.bytes;
        std::memset(buffer, 0, mDataByteSize);
        std::memmove(buffer, source, length);
        return true;
    }
    WriteLog("internal", ELogLevel::Error, "\n", "[LOG] ## ", "mType", " = ", mType);
    return false;
}

float ParamValue::GetFloat() const
{
    std::lock_guard<std::mutex> lock(mutex);
    if (mType != kType_Float)
        WriteLog("internal", ELogLevel::Error, "Condition failed  => ", "mType == kType_Float", "\n",
                 "in file : ", "ParamValue", ":", 142);
    std::uint8_t floatBytes[sizeof(float)] = {};
    std::memcpy(floatBytes, Bytes(), std::min(mDataByteSize, sizeof floatBytes));
    float value;
    std::memcpy(&value, floatBytes, sizeof value);
    return value;
}

const std::uint8_t* ParamValue::GetBytes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return Bytes();
}

std::string ParamValue::CopyBytes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return std::string(reinterpret_cast<const char*>(Bytes()), mDataByteSize);
}

std::uint32_t ParamValue::GetType() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return mType;
}

std::size_t ParamValue::GetByteSize() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return mDataByteSize;
}

} // namespace Corvane

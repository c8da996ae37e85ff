#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

namespace Corvane
{

// The current value of one parameter: a 32-bit float (the normalised value) or a byte string (texts,
// firmware data). Short byte strings live in place; longer ones in a buffer the value owns. The GUI
// thread writes values while the sender and the state controllers' threads read them: every
// operation but GetBytes holds the value's own lock.
class ParamValue
{
public:
    enum Type : std::uint32_t
    {
        kType_Data = 0,
        kType_Float = 1,
    };

    // The float 0.
    ParamValue();
    ParamValue(const ParamValue& other);
    ParamValue& operator=(const ParamValue& other);
    // Takes the other value's bytes or buffer without copying them; the other becomes the float 0.
    ParamValue(ParamValue&& other) noexcept;
    ParamValue& operator=(ParamValue&& other) noexcept;
    virtual ~ParamValue();

    // Makes the value the byte string of `length` bytes copied from `source` (zeros without one).
    void SetBytes(const void* source, std::size_t length);
    // Copies data of the given kind into the value; a byte string keeps its size. False when the data
    // did not fit the value as it is (logged under "internal").
    bool SetData(const void* source, std::uint32_t kind, std::size_t length);

    // The float of a float value; for a byte string, logs the failed condition and returns its first
    // four bytes read as a float (missing bytes as zeros).
    float GetFloat() const;

    std::uint32_t GetType() const;
    std::size_t GetByteSize() const;
    // The bytes of the value: the float's four bytes or the byte string, in place or on the heap.
    // The pointer is unguarded and goes stale at the next write: for the writing (GUI) thread only.
    const std::uint8_t* GetBytes() const;
    // A copy of the bytes of the value, taken under its lock: for any thread.
    std::string CopyBytes() const;

private:
    bool HoldsHeapBuffer() const { return mType == kType_Data && mDataByteSize > kInPlaceBytes; }
    void ReleaseHeapBuffer();
    const std::uint8_t* Bytes() const { return HoldsHeapBuffer() ? data.heap : data.bytes; }
    // The setters' bodies, run with the lock held.
    void StoreBytes(const void* source, std::size_t length);
    bool StoreData(const void* source, std::uint32_t kind, std::size_t length);
    // Moves the other's contents into this value, which holds no buffer, and makes the other the
    // float 0; both are locked or not yet shared.
    void TakeContents(ParamValue& other);

    static constexpr std::size_t kInPlaceBytes = 8;

    union Data
    {
        std::uint8_t bytes[kInPlaceBytes];
        std::uint8_t* heap;
    } data;
    std::size_t capacity = 0;
    std::size_t mDataByteSize = 4;
    std::uint32_t mType = kType_Float;
    mutable std::mutex mutex;
};

} // namespace Corvane

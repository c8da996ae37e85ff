#pragma once
// Heap use of the whole benchmark process and its peak since the last reset, counted by
// replacing the global allocation functions. Include from exactly one file of a benchmark program.

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace Corvane::Benchmarks
{

inline std::atomic<long long> liveBytes{0};
inline std::atomic<long long> peakBytes{0};

inline void CountHeap(long long delta)
{
    const long long now = liveBytes.fetch_add(delta, std::memory_order_relaxed) + delta;
    long long peak = peakBytes.load(std::memory_order_relaxed);
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed))
    {
    }
}

// Starts a new peak from what is in use now; returns that amount.
inline long long ResetHeapPeak()
{
    const long long now = liveBytes.load();
    peakBytes.store(now);
    return now;
}

// The peak reached since ResetHeapPeak returned `baseline`, above it.
inline long long HeapPeakSince(long long baseline)
{
    return peakBytes.load() - baseline;
}

} // namespace Corvane::Benchmarks

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    Corvane::Benchmarks::CountHeap(static_cast<long long>(malloc_usable_size(block)));
    return block;
}

void operator delete(void* block) noexcept
{
    if (block == nullptr)
        return;
    Corvane::Benchmarks::CountHeap(-static_cast<long long>(malloc_usable_size(block)));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

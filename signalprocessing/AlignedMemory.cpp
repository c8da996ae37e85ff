#include "signalprocessing/AlignedMemory.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace Corvane::SignalPrimitives
{

namespace
{

constexpr std::int32_t kBookkeeping = 72;
constexpr std::int32_t kLargestRequest = 0x7fffffff - kBookkeeping; // 0x7fffffb7

void* StandardAllocate(std::size_t bytes)
{
    return std::malloc(bytes);
}

void StandardRelease(void* block)
{
    std::free(block);
}

std::atomic<void* (*)(std::size_t)> g_allocate{StandardAllocate};
std::atomic<void (*)(void*)> g_release{StandardRelease};

} // namespace

SystemAllocator SystemAllocator::Standard()
{
    return {StandardAllocate, StandardRelease};
}

SystemAllocator SystemAllocator::Install(SystemAllocator allocator)
{
    return {g_allocate.exchange(allocator.allocate), g_release.exchange(allocator.release)};
}

void* AlignedAlloc(std::int32_t n)
{
    if (n <= 0 || n > kLargestRequest)
        return nullptr;
    void* block = g_allocate.load()(static_cast<std::size_t>(n) + kBookkeeping);
    if (block == nullptr)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t aligned = (start + kBookkeeping - 1) & ~std::uintptr_t{63};
    std::memcpy(reinterpret_cast<void*>(aligned - sizeof block), &block, sizeof block);
    return reinterpret_cast<void*>(aligned);
}

void AlignedFree(void* block)
{
    if (block == nullptr)
        return;
    void* start = nullptr;
    std::memcpy(&start, static_cast<const char*>(block) - sizeof start, sizeof start);
    g_release.load()(start);
}

} // namespace Corvane::SignalPrimitives

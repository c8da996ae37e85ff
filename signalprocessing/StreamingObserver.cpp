#include "signalprocessing/StreamingObserver.h"

#include <atomic>

namespace Corvane::SignalPrimitives
{

namespace
{
std::atomic<StreamingObserver::Callback> g_callback{nullptr};
} // namespace

StreamingObserver::Callback StreamingObserver::Install(Callback callback)
{
    return g_callback.exchange(callback, std::memory_order_acq_rel);
}

void StreamingObserver::Report(std::uint64_t streamedBytes)
{
    if (const Callback callback = g_callback.load(std::memory_order_acquire))
        callback(streamedBytes);
}

} // namespace Corvane::SignalPrimitives

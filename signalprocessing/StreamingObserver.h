#pragma once

#include <cstdint>

namespace Corvane::SignalPrimitives
{

// Lets tests see when a copy, fill or clear kernel bypasses the cache: non-temporal stores write the
// same bytes as ordinary ones, so the choice is otherwise invisible. Nothing is installed in the product.
class StreamingObserver
{
public:
    using Callback = void (*)(std::uint64_t streamedBytes);

    // Installs a callback (null removes it) and returns the previous one.
    static Callback Install(Callback callback);
    // Called by a kernel as it starts its non-temporal stores, with the bytes they will write.
    static void Report(std::uint64_t streamedBytes);
};

} // namespace Corvane::SignalPrimitives

#pragma once

#include <cstddef>
#include <cstdint>

namespace Corvane::FwUpdate
{

struct ProgressionStep;

// Receiver of the firmware update's progress, told of every status change that moves the
// overall progress; called on the thread that runs the update.
class IProgressionListener
{
public:
    virtual ~IProgressionListener() = default;
    virtual void ProgressionChanged(int32_t status, uint64_t stepIndex, const ProgressionStep& step,
                                    size_t stepCount, float progress, float overall) = 0;
};

} // namespace Corvane::FwUpdate

#include "jucecorvanelib/src/widgets/buttons/DiscreteStep.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

namespace
{

// The remainder that is never negative, so that a large downward step still lands in range.
int Wrapped(long long value, int count)
{
    const long long r = value % count;
    return static_cast<int>(r < 0 ? r + count : r);
}

} // namespace

int StepDiscreteIndex(int current, int count, int step, bool wrap, int low, int high,
                      const std::function<bool(int)>& skipped)
{
    if (count < 1)
        return 0;
    const long long target = static_cast<long long>(current) + step;
    int next =
        wrap ? Wrapped(target + count, count) : static_cast<int>(std::clamp<long long>(target, low, high));
    const int direction = step >= 1 ? 1 : -1;
    if (wrap)
    {
        const int first = next;
        for (int tries = 0; skipped(next); ++tries)
        {
            if (tries >= count)
                return first;
            next = Wrapped(static_cast<long long>(next) + count + direction, count);
        }
        return next;
    }
    while (skipped(next))
    {
        const int moved = std::clamp(next + direction, low, high);
        if (moved == next)
            break;
        next = moved;
    }
    return next;
}

int DiscreteIndexOf(float normalised, int count)
{
    if (count < 1)
        return 0;
    return std::max(0, std::min(count - 1, static_cast<int>(normalised * static_cast<float>(count))));
}

} // namespace Corvane::JuceCorvaneLib

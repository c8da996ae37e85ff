#include "jucecorvanelib/src/widgets/buttons/ButtonTimerReset.h"

#include "jucecorvanelib/src/widgets/buttons/ButtonControlled.h"

#include <algorithm>

namespace Corvane::JuceCorvaneLib
{

int ButtonTimerReset::StepCount() const
{
    return (resetTimeMs + 9) / 10;
}

void ButtonTimerReset::timerCallback()
{
    stopTimer();
    const float alpha = static_cast<float>(stepsLeft - 1) * startAlpha / static_cast<float>(StepCount());
    button.setAlpha(alpha);
    if (stepsLeft >= 2)
    {
        startTimer(std::min(resetTimeMs - 10 * stepsLeft, 10));
        --stepsLeft;
    }
    if (alpha < 0.5f)
    {
        button.Button::SetToggleState(false);
        button.setAlpha(1.0f);
    }
}

} // namespace Corvane::JuceCorvaneLib

#include "jucecorvanelib/src/Browser/Timer.h"

namespace Corvane::JuceCorvaneLib
{

Timer::~Timer()
{
    stopTimer();
}

void Timer::timerCallback()
{
    if (callback)
        callback();
}

} // namespace Corvane::JuceCorvaneLib

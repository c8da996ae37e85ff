#include "jucecorvanelib/src/DeclarativeUI/ScopedTimer.h"

namespace Corvane::JuceCorvaneLib::DeclarativeUI::Performance
{

ScopedTimer::ScopedTimer(std::string timedName, TimingSink* timingSink, int logLevel)
    : CTiming(std::move(timedName), logLevel), sink(timingSink)
{
}

ScopedTimer::~ScopedTimer()
{
    if (sink == nullptr)
        return;
    try
    {
        sink->Receive(name, "ms", static_cast<float>(Elapsed()));
    }
    catch (...)
    {
        // The sink is a diagnostic; its failure must not escape a destructor.
    }
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI::Performance

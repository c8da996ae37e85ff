#include "jucecorvanelib/src/DeclarativeUI/CTiming.h"

#include "logging/Log.h"

#include <chrono>

namespace Corvane::JuceCorvaneLib
{
namespace
{

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

CTiming::CTiming(std::string timedName, int logLevel)
    : name(std::move(timedName)), level(logLevel), start(Now())
{
}

CTiming::~CTiming()
{
    try
    {
        const std::int64_t elapsed = Elapsed();
        WriteLog(category, static_cast<ELogLevel>(level), name, " : ", elapsed, " ", UnitName());
    }
    catch (...)
    {
        // A timer's log line must never turn a finished scope into a failure.
    }
}

const char* CTiming::UnitName() const
{
    return milliseconds ? "ms" : "micros";
}

void CTiming::Stop()
{
    if (stop == 0)
        stop = Now();
}

std::int64_t CTiming::Elapsed()
{
    Stop();
    return (stop - start) / (milliseconds ? 1000000 : 1000);
}

} // namespace Corvane::JuceCorvaneLib

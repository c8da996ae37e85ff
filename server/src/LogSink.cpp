#include "server/src/LogSink.h"

#include "server/include/ILogger.h"

namespace Corvane::Companion
{

void LogSink::Exception(char const* source, char const* p1, char const* p2, char const* p3, char const* p4,
                        char const* p5) const
{
    try
    {
        if (logger_ != nullptr)
            logger_->LogException(source, p1, p2, p3, p4, p5);
    }
    catch (...)
    {
    }
}

void LogSink::Info(char const* source, char const* p1, char const* p2, char const* p3, char const* p4,
                   char const* p5) const
{
    try
    {
        if (logger_ != nullptr)
            logger_->LogInfo(source, p1, p2, p3, p4, p5);
    }
    catch (...)
    {
    }
}

void LogSink::Warning(char const* source, char const* p1, char const* p2, char const* p3, char const* p4,
                      char const* p5) const
{
    try
    {
        if (logger_ != nullptr)
            logger_->LogWarning(source, p1, p2, p3, p4, p5);
    }
    catch (...)
    {
    }
}

void LogSink::Error(char const* source, char const* p1, char const* p2, char const* p3, char const* p4,
                    char const* p5) const
{
    try
    {
        if (logger_ != nullptr)
            logger_->LogError(source, p1, p2, p3, p4, p5);
    }
    catch (...)
    {
    }
}

} // namespace Corvane::Companion

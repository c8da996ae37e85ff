#pragma once

// The server's way to the host's ILogger: joins nothing itself, skips everything when the host
// gave no logger, and never lets a logger failure reach the caller.

namespace Corvane::Companion
{

class ILogger;

class LogSink
{
public:
    explicit LogSink(ILogger* logger) : logger_(logger) {}

    void Exception(char const* source, char const* p1, char const* p2 = nullptr, char const* p3 = nullptr,
                   char const* p4 = nullptr, char const* p5 = nullptr) const;
    void Info(char const* source, char const* p1, char const* p2 = nullptr, char const* p3 = nullptr,
              char const* p4 = nullptr, char const* p5 = nullptr) const;
    void Warning(char const* source, char const* p1, char const* p2 = nullptr, char const* p3 = nullptr,
                 char const* p4 = nullptr, char const* p5 = nullptr) const;
    void Error(char const* source, char const* p1, char const* p2 = nullptr, char const* p3 = nullptr,
               char const* p4 = nullptr, char const* p5 = nullptr) const;

private:
    ILogger* logger_;
};

} // namespace Corvane::Companion

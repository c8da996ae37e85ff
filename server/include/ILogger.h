#pragma once

// Logging sink the host may hand to the server plug-in. Each call names the part that logs
// ("Server", "CorsPolicy") and up to five message pieces, joined without separators; unused
// pieces are null.

namespace Corvane::Companion
{

class ILogger
{
public:
    virtual void LogException(char const* source, char const* p1, char const* p2, char const* p3,
                              char const* p4, char const* p5) = 0;
    virtual void LogInfo(char const* source, char const* p1, char const* p2, char const* p3, char const* p4,
                         char const* p5) = 0;
    virtual void LogWarning(char const* source, char const* p1, char const* p2, char const* p3,
                            char const* p4, char const* p5) = 0;
    virtual void LogError(char const* source, char const* p1, char const* p2, char const* p3, char const* p4,
                          char const* p5) = 0;

protected:
    ~ILogger() = default;
};

} // namespace Corvane::Companion

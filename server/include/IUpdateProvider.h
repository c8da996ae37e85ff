#pragma once

// Implemented by a service that has event payloads for the host; the host reaches it from the
// IService pointer by a dynamic cast and polls it.

namespace Corvane::Companion
{

class IUpdateProvider
{
public:
    // On entry length is the buffer's capacity; on return the bytes written, below 1 when none.
    // No terminating NUL is written.
    virtual void GetUpdate(char* buffer, int& length) const = 0;

protected:
    ~IUpdateProvider() = default;
};

} // namespace Corvane::Companion

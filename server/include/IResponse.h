#pragma once

// The response a servant writes its answer into. Every operation gives 0, 3 (unexpected failure)
// or 4 (out of memory).

namespace Corvane::Companion
{

class IResponse
{
public:
    // A null reason keeps the standard phrase of the code.
    virtual int SetStatus(int status, char const* reason) = 0;
    // A length of 0 means the body is NUL-terminated.
    virtual int SetBody(char const* body, char const* contentType, unsigned int length) = 0;
    // Adds one header line; a name may occur several times.
    virtual int AddHeader(char const* name, char const* value) = 0;

protected:
    ~IResponse() = default;
};

} // namespace Corvane::Companion

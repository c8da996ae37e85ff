#pragma once

// Exception of the plug-in code: carries a message for the code that catches it. It stays inside
// the library that throws it and never crosses a plug-in entry point.

#include <string>

namespace Corvane::Companion
{

class Exception
{
public:
    explicit Exception(std::string message);
    virtual ~Exception();

    std::string const& GetMessage() const { return message_; }

private:
    std::string message_;
};

} // namespace Corvane::Companion

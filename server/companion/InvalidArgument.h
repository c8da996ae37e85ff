#pragma once

// Thrown by the plug-in helpers for an input they refuse: an invalid URL path or origin scheme.
// The entry points turn it into the result code 101.

#include "server/companion/Exception.h"

namespace Corvane::Companion
{

class InvalidArgument : public Exception
{
public:
    explicit InvalidArgument(std::string message);
};

} // namespace Corvane::Companion

#pragma once

// One route of a service: its kind, its path pattern (segments may be ":name" parameters) and
// the function that answers it.

#include "server/include/PluginTypes.h"

namespace Corvane::Companion
{

class IServant
{
public:
    virtual ServantType GetType() const = 0;
    virtual char const* GetEndPoint() const = 0;
    virtual ServantFunction GetFunction() const = 0;

protected:
    ~IServant() = default;
};

} // namespace Corvane::Companion

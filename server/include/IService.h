#pragma once

// A service plugged into the server: a name that identifies it and the list of its servants.
// Freed only by the plug-in that created it.

namespace Corvane::Companion
{

class IServant;

class IService
{
public:
    virtual char const* GetName() const = 0;
    // Null when the index is not below the count.
    virtual IServant const* GetServant(unsigned int index) const = 0;
    virtual unsigned int GetServantCount() const = 0;

protected:
    ~IService() = default;
};

} // namespace Corvane::Companion

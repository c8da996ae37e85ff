#pragma once

#include "slcc/src/devices/StateUpdateEntry.h"

#include <cstdint>

namespace Corvane::SonicLoom
{

// The host's mirror of one firmware state block, as the multistate protocol drives it: full
// reads land in GetStateData, update entries go through ApplyUpdate, parameter changes of the
// application through OnParamChanged. Handlers are owned by value by their controller.
class IStateHandler
{
public:
    virtual std::uint8_t GetStateId() const = 0;
    virtual std::uint16_t GetStateSize() const = 0;
    virtual std::uint8_t* GetStateData() = 0;
    virtual void SavePreviousState() = 0;
    virtual void ApplyUpdate(const StateUpdateEntry& entry) = 0;
    virtual bool GetParamValue(int paramId, std::uint16_t& value) = 0;
    virtual void NotifyStateChanges(bool all) = 0;
    virtual bool OnParamChanged(int paramId) = 0;

protected:
    ~IStateHandler() = default;
};

} // namespace Corvane::SonicLoom

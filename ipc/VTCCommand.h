#pragma once

#include "ipc/VTCMessage.h"

namespace Corvane
{
namespace IPC
{

// Base of the commands one program sends the other. A command read from a tree
// of another type, or with a missing or out-of-range field, is not valid.
class VTCCommand : public VTCMessage
{
public:
    using VTCMessage::VTCMessage;
    ~VTCCommand() override;

protected:
    // Invalidates the command unless the envelope is valid and of the given type.
    void RequireType(const char* typeName);
};

} // namespace IPC
} // namespace Corvane

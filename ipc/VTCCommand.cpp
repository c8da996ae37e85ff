#include "ipc/VTCCommand.h"

namespace Corvane
{
namespace IPC
{

VTCCommand::~VTCCommand() = default;

void VTCCommand::RequireType(const char* typeName)
{
    if (GetType() != typeName)
        SetValid(false);
}

} // namespace IPC
} // namespace Corvane

#include "ipc/ActivateWindowCommand.h"

#include "ipc/VTCNames.h"

namespace Corvane
{
namespace IPC
{

ActivateWindowCommand::ActivateWindowCommand(std::int64_t timestamp) : VTCCommand(TypeName(), timestamp) {}

ActivateWindowCommand::ActivateWindowCommand(const boost::property_tree::ptree& tree) : VTCCommand(tree)
{
    RequireType(TypeName());
}

const char* ActivateWindowCommand::TypeName()
{
    return VTCNames::kActivateWindow;
}

} // namespace IPC
} // namespace Corvane

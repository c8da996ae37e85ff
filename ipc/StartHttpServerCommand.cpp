#include "ipc/StartHttpServerCommand.h"

#include "ipc/VTCNames.h"

namespace Corvane
{
namespace IPC
{

StartHttpServerCommand::StartHttpServerCommand(std::int64_t timestamp) : VTCCommand(TypeName(), timestamp) {}

StartHttpServerCommand::StartHttpServerCommand(const boost::property_tree::ptree& tree) : VTCCommand(tree)
{
    RequireType(TypeName());
}

const char* StartHttpServerCommand::TypeName()
{
    return VTCNames::kStartHttpServer;
}

} // namespace IPC
} // namespace Corvane

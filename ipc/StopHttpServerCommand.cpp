#include "ipc/StopHttpServerCommand.h"

#include "ipc/VTCNames.h"

namespace Corvane
{
namespace IPC
{

StopHttpServerCommand::StopHttpServerCommand(std::int64_t timestamp) : VTCCommand(TypeName(), timestamp) {}

StopHttpServerCommand::StopHttpServerCommand(const boost::property_tree::ptree& tree) : VTCCommand(tree)
{
    RequireType(TypeName());
}

const char* StopHttpServerCommand::TypeName()
{
    return VTCNames::kStopHttpServer;
}

} // namespace IPC
} // namespace Corvane

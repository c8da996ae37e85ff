#include "ipc/SwitchHttpPortCommand.h"

#include "ipc/VTCNames.h"

#include <boost/property_tree/ptree.hpp>

namespace Corvane
{
namespace IPC
{

SwitchHttpPortCommand::SwitchHttpPortCommand(int port, std::int64_t timestamp)
    : VTCCommand(TypeName(), timestamp), port(port)
{
}

SwitchHttpPortCommand::SwitchHttpPortCommand(const boost::property_tree::ptree& tree) : VTCCommand(tree)
{
    RequireType(TypeName());
    const auto p = tree.get_optional<int>(VTCNames::kPortKey);
    if (p && *p >= 0 && *p <= 65535)
        port = *p;
    else
        SetValid(false);
}

const char* SwitchHttpPortCommand::TypeName()
{
    return VTCNames::kSwitchHttpPort;
}

void SwitchHttpPortCommand::WriteFields(boost::property_tree::ptree& tree) const
{
    tree.put(VTCNames::kPortKey, port);
}

} // namespace IPC
} // namespace Corvane

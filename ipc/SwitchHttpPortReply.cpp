#include "ipc/SwitchHttpPortReply.h"

#include "ipc/SwitchHttpPortCommand.h"
#include "ipc/VTCNames.h"

#include <boost/property_tree/ptree.hpp>

namespace Corvane
{
namespace IPC
{

SwitchHttpPortReply::SwitchHttpPortReply(int port, std::int64_t timestamp)
    : VTCReply(SwitchHttpPortCommand::TypeName(), timestamp), port(port)
{
}

SwitchHttpPortReply::SwitchHttpPortReply(int port, bool failed, std::string error, std::int64_t timestamp)
    : VTCReply(SwitchHttpPortCommand::TypeName(), failed, std::move(error), timestamp), port(port)
{
}

SwitchHttpPortReply::SwitchHttpPortReply(const boost::property_tree::ptree& tree) : VTCReply(tree)
{
    const auto p = tree.get_optional<int>(VTCNames::kPortKey);
    if (p)
        port = *p;
    else
        SetValid(false);
}

void SwitchHttpPortReply::WriteFields(boost::property_tree::ptree& tree) const
{
    VTCReply::WriteFields(tree);
    tree.put(VTCNames::kPortKey, port);
}

} // namespace IPC
} // namespace Corvane

#pragma once

#include "ipc/VTCCommand.h"

namespace Corvane
{
namespace IPC
{

// Agent to control center: bring your window to the front (an interface's front panel asked for
// the control center). No payload and no reply.
class ActivateWindowCommand : public VTCCommand
{
public:
    explicit ActivateWindowCommand(std::int64_t timestamp);
    explicit ActivateWindowCommand(const boost::property_tree::ptree& tree);

    static const char* TypeName();
};

} // namespace IPC
} // namespace Corvane

#pragma once

#include "ipc/VTCCommand.h"

namespace Corvane
{
namespace IPC
{

// Control center to agent: stop the HTTP API server and its advertisement.
// No payload and no reply.
class StopHttpServerCommand : public VTCCommand
{
public:
    explicit StopHttpServerCommand(std::int64_t timestamp);
    explicit StopHttpServerCommand(const boost::property_tree::ptree& tree);

    static const char* TypeName();
};

} // namespace IPC
} // namespace Corvane

#pragma once

#include "ipc/VTCCommand.h"

namespace Corvane
{
namespace IPC
{

// Control center to agent: start the HTTP API server on its configured port (or a free one).
// No payload and no reply.
class StartHttpServerCommand : public VTCCommand
{
public:
    explicit StartHttpServerCommand(std::int64_t timestamp);
    explicit StartHttpServerCommand(const boost::property_tree::ptree& tree);

    static const char* TypeName();
};

} // namespace IPC
} // namespace Corvane

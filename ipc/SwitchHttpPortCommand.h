#pragma once

#include "ipc/VTCCommand.h"

namespace Corvane
{
namespace IPC
{

// Control center to agent: move the HTTP API to a port (0: any free port).
// The agent always answers with a SwitchHttpPortReply.
class SwitchHttpPortCommand : public VTCCommand
{
public:
    SwitchHttpPortCommand(int port, std::int64_t timestamp);
    // Not valid unless the port is a number from 0 to 65535.
    explicit SwitchHttpPortCommand(const boost::property_tree::ptree& tree);

    static const char* TypeName();
    int GetPort() const { return port; }

protected:
    void WriteFields(boost::property_tree::ptree& tree) const override;

private:
    int port = 0;
};

} // namespace IPC
} // namespace Corvane

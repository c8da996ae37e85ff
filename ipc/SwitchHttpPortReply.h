#pragma once

#include "ipc/VTCReply.h"

namespace Corvane
{
namespace IPC
{

// Agent's answer to SwitchHttpPortCommand: the port the HTTP API now listens on
// (0 when it does not listen).
class SwitchHttpPortReply : public VTCReply
{
public:
    SwitchHttpPortReply(int port, std::int64_t timestamp);
    SwitchHttpPortReply(int port, bool failed, std::string error, std::int64_t timestamp);
    // Not valid without a port number.
    explicit SwitchHttpPortReply(const boost::property_tree::ptree& tree);

    int GetPort() const { return port; }

protected:
    void WriteFields(boost::property_tree::ptree& tree) const override;

private:
    int port = 0;
};

} // namespace IPC
} // namespace Corvane

#pragma once

#include "ipc/VTCMessage.h"

namespace Corvane
{
namespace IPC
{

// Answer to a command: the command's type name (or "error") with a status text,
// success or failure, and for a failure the error text.
class VTCReply : public VTCMessage
{
public:
    // A successful reply.
    VTCReply(std::string type, std::int64_t timestamp);
    // A failed reply when failed is set; the error text is kept for failures only.
    VTCReply(std::string type, bool failed, std::string error, std::int64_t timestamp);
    explicit VTCReply(const boost::property_tree::ptree& tree);
    ~VTCReply() override;

    bool IsSuccess() const;
    const std::string& GetStatus() const { return status; }
    const std::string& GetError() const { return error; }

protected:
    void WriteFields(boost::property_tree::ptree& tree) const override;

private:
    std::string status;
    std::string error;
};

} // namespace IPC
} // namespace Corvane

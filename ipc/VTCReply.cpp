#include "ipc/VTCReply.h"

#include "ipc/VTCNames.h"

#include <boost/property_tree/ptree.hpp>

namespace Corvane
{
namespace IPC
{

VTCReply::VTCReply(std::string type, std::int64_t timestamp)
    : VTCMessage(std::move(type), timestamp), status(VTCNames::kStatusSuccess)
{
}

VTCReply::VTCReply(std::string type, bool failed, std::string errorText, std::int64_t timestamp)
    : VTCMessage(std::move(type), timestamp),
      status(failed ? VTCNames::kStatusFailure : VTCNames::kStatusSuccess)
{
    if (failed)
        error = std::move(errorText);
}

VTCReply::VTCReply(const boost::property_tree::ptree& tree) : VTCMessage(tree)
{
    status = tree.get<std::string>(VTCNames::kStatusKey, "");
    error = tree.get<std::string>(VTCNames::kErrorKey, "");
    if (status != VTCNames::kStatusSuccess && status != VTCNames::kStatusFailure)
        SetValid(false);
}

VTCReply::~VTCReply() = default;

bool VTCReply::IsSuccess() const
{
    return IsValid() && status == VTCNames::kStatusSuccess;
}

void VTCReply::WriteFields(boost::property_tree::ptree& tree) const
{
    tree.put(VTCNames::kStatusKey, status);
    if (status == VTCNames::kStatusFailure)
        tree.put(VTCNames::kErrorKey, error);
}

} // namespace IPC
} // namespace Corvane

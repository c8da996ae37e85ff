#include "ipc/SwitchDeviceCommand.h"

#include "ipc/VTCNames.h"

#include <boost/property_tree/ptree.hpp>

namespace Corvane
{
namespace IPC
{

SwitchDeviceCommand::SwitchDeviceCommand(const USB::UniqueDeviceIdentifier& device, std::int64_t timestamp)
    : VTCCommand(TypeName(), timestamp), device(device)
{
}

SwitchDeviceCommand::SwitchDeviceCommand(const boost::property_tree::ptree& tree) : VTCCommand(tree)
{
    RequireType(TypeName());
    const auto fields = tree.get_child_optional(VTCNames::kDeviceKey);
    if (!fields)
    {
        SetValid(false);
        return;
    }
    const auto vid = fields->get_optional<std::int32_t>(VTCNames::kVendorIdKey);
    const auto pid = fields->get_optional<std::int32_t>(VTCNames::kProductIdKey);
    const auto serial = fields->get_optional<std::string>(VTCNames::kSerialKey);
    const auto uid = fields->get_optional<std::string>(VTCNames::kUidKey);
    const auto locationId = fields->get_optional<std::string>(VTCNames::kLocationIdKey);
    if (!vid || !pid || !serial || !uid || !locationId)
    {
        SetValid(false);
        return;
    }
    device.vid = *vid;
    device.pid = *pid;
    device.serial = *serial;
    device.uid = *uid;
    device.locationId = *locationId;
}

const char* SwitchDeviceCommand::TypeName()
{
    return VTCNames::kSwitchDevice;
}

void SwitchDeviceCommand::WriteFields(boost::property_tree::ptree& tree) const
{
    boost::property_tree::ptree fields;
    fields.put(VTCNames::kVendorIdKey, device.vid);
    fields.put(VTCNames::kProductIdKey, device.pid);
    fields.put(VTCNames::kSerialKey, device.serial);
    fields.put(VTCNames::kUidKey, device.uid);
    fields.put(VTCNames::kLocationIdKey, device.locationId);
    tree.put_child(VTCNames::kDeviceKey, fields);
}

} // namespace IPC
} // namespace Corvane

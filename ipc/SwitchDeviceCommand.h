#pragma once

#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "ipc/VTCCommand.h"

namespace Corvane
{
namespace IPC
{

// Agent to control center: show this interface. The control center answers with
// a successful reply once it has switched, or "switch_failed".
class SwitchDeviceCommand : public VTCCommand
{
public:
    SwitchDeviceCommand(const USB::UniqueDeviceIdentifier& device, std::int64_t timestamp);
    // Not valid unless all five fields of the identifier are present, the ids as 32-bit numbers.
    explicit SwitchDeviceCommand(const boost::property_tree::ptree& tree);

    static const char* TypeName();
    const USB::UniqueDeviceIdentifier& GetDevice() const { return device; }

protected:
    void WriteFields(boost::property_tree::ptree& tree) const override;

private:
    USB::UniqueDeviceIdentifier device;
};

} // namespace IPC
} // namespace Corvane

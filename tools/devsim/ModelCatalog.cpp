#include "tools/devsim/ModelCatalog.h"

#include <cctype>
#include <cstdio>

namespace Corvane::DevSim
{
namespace
{
DeviceTraits TraitsOf(const std::string& model)
{
    DeviceTraits t;
    if (model == "ra2")
        t.productId = 44802, t.productName = "SonicLoom 2", t.rateEntity = 79;
    else if (model == "sl4")
        t.productId = 44804, t.productName = "SonicLoom 4", t.rateEntity = 79;
    else if (model == "slex")
        t.productId = 44814, t.productName = "SonicLoom EX", t.rateEntity = 10;
    else if (model == "rack")
        t.productId = 44832, t.productName = "SonicLoom 16", t.rateEntity = 79;
    else if (model == "q6")
        t.productId = 45024, t.productName = "SonicLoom Q6", t.stateWords = 29;
    else if (model == "pb1")
        t.productId = 44928, t.productName = "SonicLoom PB1";
    else if (model == "pb2")
        t.productId = 44944, t.productName = "SonicLoom PB2";
    else if (model == "pb2otg")
        t.productId = 44947, t.productName = "SonicLoom PB2 OTG";
    else if (model == "pb4")
        t.productId = 44912, t.productName = "SonicLoom PB4";
    return t;
}
} // namespace

std::vector<std::shared_ptr<SimDevice>> ModelCatalog::Build(DeviceSpec spec, int sequence)
{
    DeviceTraits traits = TraitsOf(spec.model);
    if (spec.vendorId == 0)
        spec.vendorId = kVendorId;
    if (spec.productId == 0)
        spec.productId = traits.productId;
    traits.productId = spec.productId;
    if (spec.productName.empty())
        spec.productName = traits.productName;
    traits.productName = spec.productName;
    if (spec.serial.empty())
    {
        char serial[32];
        std::snprintf(serial, sizeof serial, "%s-%04d", spec.model.c_str(), sequence);
        spec.serial = serial;
        for (char& c : spec.serial)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::vector<std::shared_ptr<SimDevice>> devices;
    devices.push_back(std::make_shared<SimDevice>(spec, traits));
    if (spec.model == "rack")
    {
        // The rack's control processor: its own USB device with the same serial, opened by the
        // host as an audio interface, answering the multistate vendor requests.
        DeviceSpec comm = spec;
        comm.productId = kRackCommunicationId;
        comm.productName = spec.productName + " Control";
        comm.startInDfu = false;
        DeviceTraits t;
        t.productId = comm.productId;
        t.productName = comm.productName;
        t.clocks = false;
        t.streaming = false;
        t.dfu = false;
        t.rackState = true;
        // The device name in the state blocks is the rack's, not its control processor's.
        comm.productName = spec.productName;
        devices.push_back(std::make_shared<SimDevice>(comm, t));
    }
    return devices;
}

} // namespace Corvane::DevSim

#pragma once

#include "tools/devsim/DeviceProfile.h"
#include "tools/devsim/SimDevice.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvane::DevSim
{

// Builds the USB devices of one configured interface model: one device for most models,
// two (audio and communication, one serial) for the rack model.
class ModelCatalog
{
public:
    static constexpr uint16_t kVendorId = 0x2F1C;
    static constexpr uint16_t kRackCommunicationId = 44833;

    // sequence numbers the made-up serial numbers.
    static std::vector<std::shared_ptr<SimDevice>> Build(DeviceProfile profile, int sequence);
};

} // namespace Corvane::DevSim

#pragma once

#include "tools/devsim/AudioFunction.h"
#include "tools/devsim/ControlSetup.h"
#include "tools/devsim/DeviceProfile.h"
#include "tools/devsim/DfuFunction.h"
#include "tools/devsim/StateFirmware.h"
#include "tools/devsim/StringTable.h"

#include <libusb-1.0/libusb.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

// What a model's USB device is made of.
struct DeviceTraits
{
    uint16_t productId = 0;
    std::string productName;
    bool audio = true;       // audio-control interface 0 (the host opens every model as audio)
    bool clocks = true;      // clock entities on that interface
    uint8_t rateEntity = 0;  // the model's own rate entity, 0 for none
    bool streaming = true;   // two audio-streaming interfaces
    bool dfu = true;         // DFU run-time interface and DFU mode
    bool rackState = false;  // the rack's four state blocks and its vendor requests
    uint16_t stateWords = 0; // a single state block of that many words (0: none)
};

// One simulated USB device: its identity and descriptors in run and DFU mode, the standard
// requests, and the routing of class and vendor requests to its functions. Always used
// under the bus lock.
class SimDevice
{
public:
    SimDevice(const DeviceProfile& profile, const DeviceTraits& traits);

    const DeviceProfile& Profile() const { return profile; }
    const DeviceTraits& Traits() const { return traits; }
    bool InDfuMode() const { return inDfu; }
    libusb_device_descriptor DeviceDescriptor() const;
    const std::vector<uint8_t>& Configuration() const { return inDfu ? dfuConfig : runConfig; }

    int HandleControl(const ControlSetup& setup, uint8_t* data);
    // True once when a request asked the device to come back in its other mode.
    bool TakeSwitchRequest();
    void SwitchMode();

    AudioFunction* Audio() { return audio ? &*audio : nullptr; }
    DfuFunction* Dfu() { return dfu ? &*dfu : nullptr; }
    StateFirmware* State() { return state ? &*state : nullptr; }

private:
    int HandleStandard(const ControlSetup& setup, uint8_t* data);
    bool HasInterface(uint16_t number) const;

    DeviceProfile profile;
    DeviceTraits traits;
    StringTable strings;
    std::vector<uint8_t> runConfig;
    std::vector<uint8_t> dfuConfig;
    uint8_t dfuInterface = 0;        // number of the DFU interface in run mode
    std::vector<uint8_t> alternates; // current alternate setting per interface number
    bool inDfu = false;
    bool switchRequested = false;
    std::optional<AudioFunction> audio;
    std::optional<DfuFunction> dfu;
    std::optional<StateFirmware> state;
};

} // namespace Corvane::DevSim

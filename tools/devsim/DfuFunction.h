#pragma once

#include "tools/devsim/ControlSetup.h"
#include "tools/devsim/DeviceProfile.h"

#include <cstdint>
#include <vector>

namespace Corvane::DevSim
{

// DFU 1.1 state machine of a simulated interface, with the maker's class requests: switch
// to DFU mode (0xF2), leave it (0xF3) and prepare a download (0xF4). A detach or leave asks
// the device to re-enumerate in its other mode; the image of a completed download is kept.
class DfuFunction
{
public:
    enum State : uint8_t
    {
        AppIdle = 0,
        AppDetach = 1,
        DfuIdle = 2,
        DnloadSync = 3,
        DnBusy = 4,
        DnloadIdle = 5,
        ManifestSync = 6,
        Manifest = 7,
        ManifestWaitReset = 8,
        UploadIdle = 9,
        Error = 10,
    };

    explicit DfuFunction(const DeviceProfile& profile);

    // inDfuMode tells which mode the device is enumerated in; switchMode is set when the
    // request asks the device to come back in the other mode.
    int Handle(const ControlSetup& setup, uint8_t* data, bool inDfuMode, bool& switchMode);
    void EnteredMode(bool inDfuMode);

    const std::vector<uint8_t>& Image() const { return image; }
    void SetStuckBusy(bool stuck) { stuckBusy = stuck; }

private:
    int Stall(uint8_t status);

    uint16_t transferSize;
    uint32_t busyPolls;
    State state = AppIdle;
    uint8_t status = 0;
    uint32_t busyLeft = 0;
    bool stuckBusy = false;
    std::vector<uint8_t> pending; // blocks received in the download under way
    std::vector<uint8_t> image;   // the last image downloaded completely
};

} // namespace Corvane::DevSim

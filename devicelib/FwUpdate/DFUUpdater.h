#pragma once

#include "devicelib/FwUpdate/IUpdater.h"
#include "devicelib/FwUpdate/UpdateWaits.h"

#include <atomic>
#include <cstdint>

namespace Corvane::FwUpdate
{

// The DFU runner: writes one image through the device manager's DFU connection, polls the
// transfer, turns the byte counts into progress and aborts a transfer that stays in one state
// other than "In Progress" for longer than the watchdog period.
class DFUUpdater : public IUpdater
{
public:
    DFUUpdater(uint16_t productId, Progression* progression, UpdateWaits waits = UpdateWaits());

    int Setup(UpdaterContext&) override { return 0; }
    int Teardown(UpdaterContext&, bool) override { return 0; }
    int32_t Run(const UpdateParameters& parameters) override;
    int GetLastDeviceStatus() override { return lastDfuStatus.load(); }

private:
    UpdateWaits waits;
    std::atomic<uint8_t> lastDfuStatus{255};
};

} // namespace Corvane::FwUpdate

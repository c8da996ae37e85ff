#pragma once

#include <cstdint>
#include <string>

namespace Corvane::USB
{

// Where a firmware transfer stands, as the firmware update reports it.
enum DfuState : int32_t
{
    Idle = 0,
    Initializing = 1,
    Busy = 2,
    EnteringDfuMode = 3,
    InProgress = 4,
    EnteringAppMode = 5,
    Finished = 6,
    Failed = 7,
};

// Progress of the current DFU transfer: written by the transfer thread, copied by readers.
struct DfuTransferStatus
{
    DfuState state = Idle;
    uint8_t dfuStatus = 0;
    uint32_t bytesDone = 0;
    uint32_t bytesTotal = 0xFFFFFFFFu;
};

// "Idle", "Initializing", ... "Failed".
std::string DfuStateText(DfuState state);
// The DFU 1.1 text of a bStatus byte; "Unknown Status." above 15.
std::string DfuStatusText(uint8_t status);
// The state a DFU bState byte stands for; current when the byte is above 10.
DfuState DfuStateFromDevice(uint8_t bState, DfuState current);

} // namespace Corvane::USB

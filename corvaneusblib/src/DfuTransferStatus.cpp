#include "corvaneusblib/src/DfuTransferStatus.h"

#include <array>

namespace Corvane::USB
{

std::string DfuStateText(DfuState state)
{
    static const std::array<const char*, 8> texts = {
        "Idle",        "Initializing",      "Busy",     "Entering Dfu Mode",
        "In Progress", "Entering App Mode", "Finished", "Failed"};
    const auto index = static_cast<size_t>(state);
    return index < texts.size() ? texts[index] : "Unknown";
}

std::string DfuStatusText(uint8_t status)
{
    static const std::array<const char*, 16> texts = {
        "No error",
        "File is not targeted for use by this device.",
        "File is for this device but fails some vendor-specific verification test",
        "Device is unable to write memory.",
        "Memory erase function failed.",
        "Memory erase check failed.",
        "Program memory function failed.",
        "Programmed memory failed verification.",
        "Cannot program memory due to received address that is out of range.",
        "Received DFU_DNLOAD with wLength = 0, but device does not think it has all of the data yet.",
        "Device\u2019s firmware is corrupt.  It cannot return to run-time (non-DFU) operations.",
        "iString indicates a vendor-specific error.",
        "Device detected unexpected USB reset signaling.",
        "Device detected unexpected power on reset",
        "Something went wrong, but the device does not know what it was",
        "Device stalled an unexpected request."};
    return status < texts.size() ? texts[status] : "Unknown Status.";
}

DfuState DfuStateFromDevice(uint8_t bState, DfuState current)
{
    static const std::array<DfuState, 11> states = {
        Idle,     EnteringDfuMode, InProgress,      InProgress, Busy,  InProgress,
        Finished, Finished,        EnteringAppMode, InProgress, Failed};
    return bState < states.size() ? states[bState] : current;
}

} // namespace Corvane::USB

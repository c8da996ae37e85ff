#include "tools/devsim/DfuFunction.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <cstring>

namespace Corvane::DevSim
{
namespace
{
constexpr uint8_t kDetach = 0;
constexpr uint8_t kDnload = 1;
constexpr uint8_t kUpload = 2;
constexpr uint8_t kGetStatus = 3;
constexpr uint8_t kClrStatus = 4;
constexpr uint8_t kGetState = 5;
constexpr uint8_t kAbort = 6;
constexpr uint8_t kEnterDfu = 0xF2;
constexpr uint8_t kLeaveDfu = 0xF3;
constexpr uint8_t kPrepare = 0xF4;

constexpr uint8_t kErrNotDone = 0x09;
constexpr uint8_t kErrStalledPkt = 0x0F;
} // namespace

DfuFunction::DfuFunction(const DeviceProfile& profile)
    : transferSize(profile.transferSize), busyPolls(profile.busyPolls),
      state(profile.startInDfu ? DfuIdle : AppIdle)
{
}

void DfuFunction::EnteredMode(bool inDfuMode)
{
    state = inDfuMode ? DfuIdle : AppIdle;
    status = 0;
    busyLeft = 0;
    pending.clear();
}

int DfuFunction::Stall(uint8_t code)
{
    state = Error;
    status = code;
    return LIBUSB_ERROR_PIPE;
}

int DfuFunction::Handle(const ControlSetup& setup, uint8_t* data, bool inDfuMode, bool& switchMode)
{
    switchMode = false;
    switch (setup.request)
    {
    case kEnterDfu:
    case kDetach:
        if (setup.IsIn() || setup.length != 0)
            return LIBUSB_ERROR_PIPE;
        if (!inDfuMode)
        {
            state = AppDetach;
            switchMode = true;
            return 0;
        }
        return setup.request == kEnterDfu ? 0 : Stall(kErrStalledPkt);
    case kLeaveDfu:
        if (setup.IsIn() || setup.length != 0)
            return LIBUSB_ERROR_PIPE;
        switchMode = inDfuMode;
        return 0;
    case kPrepare:
        if (setup.IsIn() || setup.length != 0)
            return LIBUSB_ERROR_PIPE;
        return 0; // nothing to prepare in a simulated memory
    case kGetStatus:
    {
        if (!setup.IsIn())
            return LIBUSB_ERROR_PIPE;
        State reported = state;
        if (state == DnloadSync || state == DnBusy)
        {
            if (stuckBusy || busyLeft > 0)
            {
                if (busyLeft > 0)
                    --busyLeft;
                state = DnBusy;
                reported = DnBusy;
            }
            else
                state = reported = DnloadIdle;
        }
        else if (state == ManifestSync)
        {
            state = reported = Manifest;
        }
        else if (state == Manifest)
        {
            state = reported = DfuIdle; // manifestation tolerant
        }
        const uint8_t reply[6] = {status, 0, 0, 0, reported, 0};
        const size_t n = std::min<size_t>(setup.length, sizeof reply);
        std::memcpy(data, reply, n);
        return static_cast<int>(n);
    }
    case kGetState:
        if (!setup.IsIn())
            return LIBUSB_ERROR_PIPE;
        if (setup.length > 0)
            data[0] = state;
        return setup.length > 0 ? 1 : 0;
    case kClrStatus:
        if (setup.IsIn() || !inDfuMode)
            return LIBUSB_ERROR_PIPE;
        if (state == Error)
            state = DfuIdle, status = 0;
        return 0;
    case kAbort:
        if (setup.IsIn() || !inDfuMode)
            return LIBUSB_ERROR_PIPE;
        state = DfuIdle;
        pending.clear();
        return 0;
    case kDnload:
    {
        if (setup.IsIn() || !inDfuMode)
            return LIBUSB_ERROR_PIPE;
        // A manifestation-tolerant device takes the next image of a package once manifestation
        // has been reported; the host polls the status only once after the ending block.
        if (state == Manifest)
            state = DfuIdle;
        if (state != DfuIdle && state != DnloadIdle)
            return Stall(kErrStalledPkt);
        if (setup.length == 0)
        {
            if (state == DfuIdle)
                return Stall(kErrNotDone);
            image = pending;
            pending.clear();
            state = ManifestSync;
            return 0;
        }
        if (setup.length > transferSize)
            return Stall(kErrStalledPkt);
        if (state == DfuIdle)
            pending.clear();
        const size_t offset = static_cast<size_t>(setup.value) * transferSize;
        if (pending.size() < offset + setup.length)
            pending.resize(offset + setup.length);
        std::memcpy(pending.data() + offset, data, setup.length);
        // A short block ends the image: later bytes of an earlier, longer try are dropped.
        if (setup.length < transferSize)
            pending.resize(offset + setup.length);
        state = DnloadSync;
        busyLeft = busyPolls;
        return setup.length;
    }
    case kUpload:
    {
        if (!setup.IsIn() || !inDfuMode)
            return LIBUSB_ERROR_PIPE;
        if (state != DfuIdle && state != UploadIdle)
            return Stall(kErrStalledPkt);
        const size_t offset = static_cast<size_t>(setup.value) * setup.length;
        const size_t n = offset < image.size() ? std::min<size_t>(setup.length, image.size() - offset) : 0;
        if (n > 0)
            std::memcpy(data, image.data() + offset, n);
        state = n < setup.length ? DfuIdle : UploadIdle;
        return static_cast<int>(n);
    }
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

} // namespace Corvane::DevSim

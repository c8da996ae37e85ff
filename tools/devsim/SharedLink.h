#pragma once

#include "tools/devsim/ControlSetup.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::DevSim
{

class Bus;
class WireMessage;

// A joining process's link to the process that serves the simulated interfaces: transfers and
// control commands go there over connections of a small pool (one per calling thread at a time,
// so that a transfer waiting out a time-out holds up no other), and a thread of its own follows
// the serving bus's arrivals and removals into this process's bus.
class SharedLink
{
public:
    // Connected to the process serving at path; null when none serves there.
    static std::unique_ptr<SharedLink> Join(const std::string& path);
    ~SharedLink();
    SharedLink(const SharedLink&) = delete;
    SharedLink& operator=(const SharedLink&) = delete;

    // Mirrors the serving bus's attached nodes into `bus` and keeps following it; false when
    // the serving process did not answer.
    bool Follow(Bus& bus);
    // A control transfer on the serving bus's node: bytes moved or a libusb error code;
    // LIBUSB_ERROR_NO_DEVICE once the serving process is gone.
    int Control(std::uint32_t node, const ControlSetup& setup, std::uint8_t* data, unsigned int timeout);
    // A control-socket command run there: its answer line ("error ..." when it cannot be asked).
    std::string Command(const std::string& line);

private:
    explicit SharedLink(std::string path, int first);
    int Connect() const;
    bool Call(const WireMessage& request, WireMessage& reply);

    const std::string path;
    std::mutex poolMutex;
    std::vector<int> idle;
};

} // namespace Corvane::DevSim

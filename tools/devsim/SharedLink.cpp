#include "tools/devsim/SharedLink.h"

#include "tools/devsim/Bus.h"
#include "tools/devsim/ShareOp.h"
#include "tools/devsim/WireMessage.h"

#include <libusb-1.0/libusb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace Corvane::DevSim
{
namespace
{
// Connects to path: the socket, -1 when nobody listens there (no file, or refused), or -2 on
// another failure (a full backlog), which is worth a retry.
int ConnectTo(const std::string& path)
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -2;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    return error == ENOENT || error == ECONNREFUSED ? -1 : -2;
}
} // namespace

std::unique_ptr<SharedLink> SharedLink::Join(const std::string& path)
{
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        const int fd = ConnectTo(path);
        if (fd >= 0)
            return std::unique_ptr<SharedLink>(new SharedLink(path, fd));
        if (fd == -1)
            return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

SharedLink::SharedLink(std::string path_, int first) : path(std::move(path_))
{
    idle.push_back(first);
}

SharedLink::~SharedLink()
{
    for (int fd : idle)
        ::close(fd);
}

int SharedLink::Connect() const
{
    for (int attempt = 0; attempt < 50; ++attempt)
    {
        const int fd = ConnectTo(path);
        if (fd != -2)
            return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

bool SharedLink::Call(const WireMessage& request, WireMessage& reply)
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(poolMutex);
        if (!idle.empty())
        {
            fd = idle.back();
            idle.pop_back();
        }
    }
    if (fd < 0)
        fd = Connect();
    if (fd < 0)
        return false;
    if (!request.Send(fd) || !reply.Receive(fd))
    {
        ::close(fd);
        return false;
    }
    std::lock_guard<std::mutex> lock(poolMutex);
    idle.push_back(fd);
    return true;
}

int SharedLink::Control(std::uint32_t node, const ControlSetup& setup, std::uint8_t* data,
                        unsigned int timeout)
{
    WireMessage request;
    request.PutU8(static_cast<std::uint8_t>(ShareOp::Control));
    request.PutU32(node);
    request.PutU8(setup.requestType);
    request.PutU8(setup.request);
    request.PutU16(setup.value);
    request.PutU16(setup.index);
    request.PutU16(setup.length);
    request.PutU32(timeout);
    if (!setup.IsIn())
        request.PutBytes(data, setup.length);
    WireMessage reply;
    if (!Call(request, reply))
        return LIBUSB_ERROR_NO_DEVICE;
    const int result = reply.TakeI32();
    if (setup.IsIn() && result > 0)
    {
        if (static_cast<std::size_t>(result) > setup.length ||
            reply.Remaining() != static_cast<std::size_t>(result))
            return LIBUSB_ERROR_IO;
        reply.TakeBytes(data, static_cast<std::size_t>(result));
    }
    return reply.Good() ? result : LIBUSB_ERROR_IO;
}

std::string SharedLink::Command(const std::string& line)
{
    WireMessage request;
    request.PutU8(static_cast<std::uint8_t>(ShareOp::Command));
    request.PutText(line);
    WireMessage reply;
    if (!Call(request, reply))
        return "error the process serving the interfaces is gone";
    const std::string answer = reply.TakeText();
    return reply.Good() ? answer : "error garbled answer";
}

bool SharedLink::Follow(Bus& bus)
{
    const int fd = Connect();
    if (fd < 0)
        return false;
    WireMessage request;
    request.PutU8(static_cast<std::uint8_t>(ShareOp::Subscribe));
    WireMessage snapshot;
    if (!request.Send(fd) || !snapshot.Receive(fd))
    {
        ::close(fd);
        return false;
    }
    for (std::uint32_t n = snapshot.TakeU32(); n > 0 && snapshot.Good(); --n)
    {
        libusb_device node;
        snapshot.TakeNode(node);
        if (snapshot.Good())
            bus.MirrorArrived(node);
    }
    // The bus outlives the thread: neither is ever destroyed while the library is loaded.
    std::thread(
        [fd, &bus]
        {
            WireMessage event;
            while (event.Receive(fd))
            {
                const auto kind = static_cast<ShareEvent>(event.TakeU8());
                libusb_device node;
                event.TakeNode(node);
                if (!event.Good())
                    break;
                if (kind == ShareEvent::Arrived)
                    bus.MirrorArrived(node);
                else
                    bus.MirrorLeft(node.id, node.number);
            }
            ::close(fd);
            // Without the serving process its interfaces are gone for this one too.
            bus.MirrorLost();
        })
        .detach();
    return true;
}

} // namespace Corvane::DevSim

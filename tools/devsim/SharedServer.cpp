#include "tools/devsim/SharedServer.h"

#include "tools/devsim/Bus.h"
#include "tools/devsim/ControlSocket.h"
#include "tools/devsim/ShareOp.h"
#include "tools/devsim/WireMessage.h"

#include <libusb-1.0/libusb.h>
#include <unistd.h>

#include <cerrno>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace Corvane::DevSim
{
namespace
{
void Stream(int fd, Bus& bus)
{
    std::uint64_t position = 0;
    const std::vector<libusb_device> attached = bus.Subscribe(position);
    WireMessage snapshot;
    snapshot.PutU32(static_cast<std::uint32_t>(attached.size()));
    for (const auto& node : attached)
        snapshot.PutNode(node);
    bool open = snapshot.Send(fd);
    while (open)
    {
        // The wait is short so that a subscriber that went is noticed at the next event at
        // the latest, and re-enumerations fall due even while this process makes no call.
        for (const auto& [node, event] : bus.EventsAfter(position, std::chrono::milliseconds(50)))
        {
            WireMessage message;
            message.PutU8(static_cast<std::uint8_t>(
                event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED ? ShareEvent::Arrived : ShareEvent::Left));
            message.PutNode(node);
            if (!message.Send(fd))
            {
                open = false;
                break;
            }
        }
        // A closed peer reads as end of file; nothing else is ever sent on this connection.
        char probe = 0;
        if (open && ::recv(fd, &probe, 1, MSG_DONTWAIT) == 0)
            open = false;
    }
    bus.Unsubscribe();
}

WireMessage Transfer(WireMessage& request, Bus& bus)
{
    const std::uint32_t id = request.TakeU32();
    ControlSetup setup;
    setup.requestType = request.TakeU8();
    setup.request = request.TakeU8();
    setup.value = request.TakeU16();
    setup.index = request.TakeU16();
    setup.length = request.TakeU16();
    const unsigned int timeout = request.TakeU32();
    std::vector<std::uint8_t> data(setup.length);
    if (!setup.IsIn())
        request.TakeBytes(data.data(), data.size());
    WireMessage reply;
    libusb_device* node = bus.NodeById(id);
    if (!request.Good() || node == nullptr)
    {
        reply.PutI32(request.Good() ? LIBUSB_ERROR_NO_DEVICE : LIBUSB_ERROR_INVALID_PARAM);
        return reply;
    }
    libusb_device_handle handle;
    handle.node = node;
    const int result = bus.ControlTransfer(&handle, setup.requestType, setup.request, setup.value,
                                           setup.index, data.data(), setup.length, timeout);
    reply.PutI32(result);
    if (setup.IsIn() && result > 0)
        reply.PutBytes(data.data(), static_cast<std::size_t>(result));
    return reply;
}

void Serve(int fd, Bus& bus)
{
    WireMessage request;
    while (request.Receive(fd))
    {
        const auto op = static_cast<ShareOp>(request.TakeU8());
        WireMessage reply;
        if (op == ShareOp::Subscribe)
        {
            Stream(fd, bus);
            break;
        }
        if (op == ShareOp::Control)
            reply = Transfer(request, bus);
        else if (op == ShareOp::Command)
        {
            const std::string line = request.TakeText();
            reply.PutText(request.Good() ? ControlSocket::Execute(line) : "error garbled command");
        }
        else
            break;
        if (!reply.Send(fd))
            break;
    }
    ::close(fd);
}
} // namespace

bool SharedServer::Start(const std::string& path, Bus& bus, std::string& error)
{
    const int listener = ControlSocket::Bind(path, error);
    if (listener < 0)
        return false;
    std::thread(
        [listener, &bus]
        {
            for (;;)
            {
                const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd < 0)
                {
                    if (errno == EINTR || errno == ECONNABORTED)
                        continue;
                    break;
                }
                std::thread(Serve, fd, std::ref(bus)).detach();
            }
            ::close(listener);
        })
        .detach();
    return true;
}

} // namespace Corvane::DevSim

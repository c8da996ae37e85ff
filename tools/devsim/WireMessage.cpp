#include "tools/devsim/WireMessage.h"

#include "tools/devsim/LibusbObjects.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Corvane::DevSim
{
namespace
{
bool WriteAll(int fd, const std::uint8_t* data, std::size_t length)
{
    while (length > 0)
    {
        const ssize_t n = ::send(fd, data, length, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::uint8_t* data, std::size_t length)
{
    while (length > 0)
    {
        const ssize_t n = ::read(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}
} // namespace

void WireMessage::PutU16(std::uint16_t v)
{
    PutU8(static_cast<std::uint8_t>(v));
    PutU8(static_cast<std::uint8_t>(v >> 8));
}

void WireMessage::PutU32(std::uint32_t v)
{
    PutU16(static_cast<std::uint16_t>(v));
    PutU16(static_cast<std::uint16_t>(v >> 16));
}

void WireMessage::PutBytes(const void* data, std::size_t length)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    if (length > 0)
        bytes.insert(bytes.end(), p, p + length);
}

void WireMessage::PutText(const std::string& text)
{
    PutU32(static_cast<std::uint32_t>(text.size()));
    PutBytes(text.data(), text.size());
}

void WireMessage::PutNode(const libusb_device& node)
{
    PutU32(node.id);
    PutI32(node.number);
    // Both ends are this library, so the descriptor's layout is the same on either side.
    PutBytes(&node.descriptor, sizeof node.descriptor);
    PutU32(static_cast<std::uint32_t>(node.configuration.size()));
    PutBytes(node.configuration.data(), node.configuration.size());
    PutU8(node.bus);
    PutU8(node.address);
    PutU8(static_cast<std::uint8_t>(node.ports.size()));
    PutBytes(node.ports.data(), node.ports.size());
}

bool WireMessage::Need(std::size_t length)
{
    if (!good || bytes.size() - position < length)
        good = false;
    return good;
}

std::uint8_t WireMessage::TakeU8()
{
    return Need(1) ? bytes[position++] : 0;
}

std::uint16_t WireMessage::TakeU16()
{
    const std::uint16_t low = TakeU8();
    return static_cast<std::uint16_t>(low | TakeU8() << 8);
}

std::uint32_t WireMessage::TakeU32()
{
    const std::uint32_t low = TakeU16();
    return low | static_cast<std::uint32_t>(TakeU16()) << 16;
}

void WireMessage::TakeBytes(void* out, std::size_t length)
{
    if (!Need(length))
    {
        std::memset(out, 0, length);
        return;
    }
    if (length > 0)
        std::memcpy(out, bytes.data() + position, length);
    position += length;
}

std::string WireMessage::TakeText()
{
    const std::size_t length = TakeU32();
    if (!Need(length))
        return {};
    std::string text(reinterpret_cast<const char*>(bytes.data() + position), length);
    position += length;
    return text;
}

void WireMessage::TakeNode(libusb_device& node)
{
    node.id = TakeU32();
    node.number = TakeI32();
    TakeBytes(&node.descriptor, sizeof node.descriptor);
    const std::size_t configLength = TakeU32();
    node.configuration.assign(Need(configLength) ? configLength : 0, 0);
    TakeBytes(node.configuration.data(), node.configuration.size());
    node.bus = TakeU8();
    node.address = TakeU8();
    node.ports.assign(TakeU8(), 0);
    TakeBytes(node.ports.data(), node.ports.size());
}

bool WireMessage::Send(int fd) const
{
    std::uint8_t header[4];
    const auto size = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        header[i] = static_cast<std::uint8_t>(size >> (8 * i));
    return bytes.size() <= kMaxSize && WriteAll(fd, header, sizeof header) &&
           WriteAll(fd, bytes.data(), bytes.size());
}

bool WireMessage::Receive(int fd)
{
    bytes.clear();
    position = 0;
    good = true;
    std::uint8_t header[4];
    if (!ReadAll(fd, header, sizeof header))
        return false;
    const std::uint32_t size =
        header[0] | header[1] << 8 | header[2] << 16 | static_cast<std::uint32_t>(header[3]) << 24;
    if (size > kMaxSize)
        return false;
    bytes.resize(size);
    return ReadAll(fd, bytes.data(), size);
}

} // namespace Corvane::DevSim

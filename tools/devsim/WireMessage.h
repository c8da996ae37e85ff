#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct libusb_device;

namespace Corvane::DevSim
{

// One message between processes sharing the simulated interfaces: little-endian numbers, byte
// strings and enumeration nodes put in order and taken out in the same order, sent over a stream
// socket behind a four-byte length. A message that runs short reads as failed, never past its end.
class WireMessage
{
public:
    static constexpr std::size_t kMaxSize = 1 << 20;

    void PutU8(std::uint8_t v) { bytes.push_back(v); }
    void PutU16(std::uint16_t v);
    void PutU32(std::uint32_t v);
    void PutI32(std::int32_t v) { PutU32(static_cast<std::uint32_t>(v)); }
    void PutBytes(const void* data, std::size_t length);
    void PutText(const std::string& text);
    // What a joining process needs to enumerate the node as its own.
    void PutNode(const libusb_device& node);

    std::uint8_t TakeU8();
    std::uint16_t TakeU16();
    std::uint32_t TakeU32();
    std::int32_t TakeI32() { return static_cast<std::int32_t>(TakeU32()); }
    // Copies `length` bytes out (zeros once the message ran short).
    void TakeBytes(void* out, std::size_t length);
    std::string TakeText();
    void TakeNode(libusb_device& node);
    // False once a take ran past the end.
    bool Good() const { return good; }
    std::size_t Remaining() const { return bytes.size() - position; }

    // Whole messages over a connected stream socket; false when the peer went or sent nonsense.
    bool Send(int fd) const;
    bool Receive(int fd);

private:
    bool Need(std::size_t length);

    std::vector<std::uint8_t> bytes;
    std::size_t position = 0;
    bool good = true;
};

} // namespace Corvane::DevSim

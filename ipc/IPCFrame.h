#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Corvane
{
namespace IPC
{

// One message on the socket: a small keyed dictionary ("source" = the sending
// client's name, "message" = the text, plus the request and reply ids that pair a
// reply with its request), preceded by its length as a 32-bit big-endian number.
struct IPCFrame
{
    // Default cap of a frame body; larger frames are refused on both sides.
    static constexpr std::size_t kDefaultMaxBytes = 1024 * 1024;

    std::string source; // empty in frames sent by a server
    std::string message;
    std::uint64_t requestId = 0; // non-zero: the sender waits for a reply to this id
    std::uint64_t replyTo = 0;   // non-zero: this frame answers that request id

    // The bytes on the wire, length prefix included. Empty when the body would
    // exceed maxBytes.
    std::string Encode(std::size_t maxBytes = kDefaultMaxBytes) const;

    // Reads one body (without the length prefix). False, with a reason, for any
    // malformed body: unknown or repeated keys, wrong lengths, no "message".
    static bool DecodeBody(const char* data, std::size_t size, IPCFrame& out, std::string& error);
};

} // namespace IPC
} // namespace Corvane

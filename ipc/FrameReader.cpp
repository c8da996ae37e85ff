#include "ipc/FrameReader.h"

namespace Corvane
{
namespace IPC
{

void FrameReader::Append(const char* data, std::size_t size)
{
    if (!error.empty())
        return;
    // Drop consumed bytes before growing, so a long-lived connection keeps a small buffer.
    if (offset > 0 && offset == buffer.size())
    {
        buffer.clear();
        offset = 0;
    }
    else if (offset > 4096 && offset * 2 > buffer.size())
    {
        buffer.erase(0, offset);
        offset = 0;
    }
    buffer.append(data, size);
}

FrameReader::Result FrameReader::Next(IPCFrame& out)
{
    if (!error.empty())
        return Result::Error;
    const std::size_t available = buffer.size() - offset;
    if (available < 4)
        return Result::NeedMore;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data() + offset);
    const std::size_t length =
        (std::size_t(p[0]) << 24) | (std::size_t(p[1]) << 16) | (std::size_t(p[2]) << 8) | std::size_t(p[3]);
    // Checked before waiting for the body, so a huge announced length never gets buffered.
    if (length == 0 || length > maxBytes)
    {
        error = length == 0 ? "empty frame" : "frame exceeds the size limit";
        return Result::Error;
    }
    if (available - 4 < length)
        return Result::NeedMore;
    std::string reason;
    if (!IPCFrame::DecodeBody(buffer.data() + offset + 4, length, out, reason))
    {
        error = "malformed frame: " + reason;
        return Result::Error;
    }
    offset += 4 + length;
    return Result::Frame;
}

} // namespace IPC
} // namespace Corvane

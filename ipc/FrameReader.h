#pragma once

#include "ipc/IPCFrame.h"

#include <cstddef>
#include <string>

namespace Corvane
{
namespace IPC
{

// Cuts a byte stream from a socket into frames. Bytes are appended as they
// arrive; a length above the cap or a malformed body puts the reader in a
// failed state, after which the connection is to be dropped.
class FrameReader
{
public:
    enum class Result
    {
        Frame,    // out holds the next frame
        NeedMore, // no complete frame buffered yet
        Error,    // the stream is broken; see GetError
    };

    explicit FrameReader(std::size_t maxBytes = IPCFrame::kDefaultMaxBytes) : maxBytes(maxBytes) {}

    void Append(const char* data, std::size_t size);
    Result Next(IPCFrame& out);
    const std::string& GetError() const { return error; }

private:
    std::size_t maxBytes;
    std::string buffer;
    std::size_t offset = 0; // start of the unread bytes in buffer
    std::string error;
};

} // namespace IPC
} // namespace Corvane

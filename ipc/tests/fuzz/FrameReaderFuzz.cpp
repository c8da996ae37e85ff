// libFuzzer entry for the socket frame reader: the bytes are what a peer could send.
#include "ipc/FrameReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte chooses how the stream is cut into reads.
    const std::size_t chunk = size > 0 ? 1 + data[0] % 32 : 1;
    Corvane::IPC::FrameReader reader(4096);
    Corvane::IPC::IPCFrame frame;
    for (std::size_t pos = 0; pos < size; pos += chunk)
    {
        const std::size_t n = size - pos < chunk ? size - pos : chunk;
        reader.Append(reinterpret_cast<const char*>(data) + pos, n);
        Corvane::IPC::FrameReader::Result r;
        while ((r = reader.Next(frame)) == Corvane::IPC::FrameReader::Result::Frame)
            if (frame.Encode(4096).empty())
                __builtin_trap(); // an accepted frame always fits the limit again
        if (r == Corvane::IPC::FrameReader::Result::Error)
            break;
    }
    return 0;
}

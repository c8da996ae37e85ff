#include "ipc/IPCFrame.h"

#include <cstring>

namespace Corvane
{
namespace IPC
{

namespace
{
constexpr const char* kSourceKey = "source";
constexpr const char* kMessageKey = "message";
constexpr const char* kIdKey = "id";
constexpr const char* kReplyKey = "reply";

void PutU32(std::string& out, std::uint32_t v)
{
    out.push_back(static_cast<char>((v >> 24) & 0xFF));
    out.push_back(static_cast<char>((v >> 16) & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

void PutU64(std::string& out, std::uint64_t v)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

std::uint64_t GetBE(const char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

void PutEntry(std::string& out, const char* key, const std::string& value)
{
    const std::size_t keyLen = std::strlen(key);
    out.push_back(static_cast<char>(keyLen));
    out.append(key, keyLen);
    PutU32(out, static_cast<std::uint32_t>(value.size()));
    out.append(value);
}

void PutEntry(std::string& out, const char* key, std::uint64_t value)
{
    std::string bytes;
    PutU64(bytes, value);
    PutEntry(out, key, bytes);
}
} // namespace

std::string IPCFrame::Encode(std::size_t maxBytes) const
{
    // Key byte + key + 4 length bytes per entry.
    std::size_t bodySize = 1 + 7 + 4 + message.size();
    if (!source.empty())
        bodySize += 1 + 6 + 4 + source.size();
    if (requestId != 0)
        bodySize += 1 + 2 + 4 + 8;
    if (replyTo != 0)
        bodySize += 1 + 5 + 4 + 8;
    if (bodySize > maxBytes || bodySize > 0xFFFFFFFFu)
        return {};

    std::string out;
    out.reserve(4 + bodySize);
    PutU32(out, static_cast<std::uint32_t>(bodySize));
    if (!source.empty())
        PutEntry(out, kSourceKey, source);
    PutEntry(out, kMessageKey, message);
    if (requestId != 0)
        PutEntry(out, kIdKey, requestId);
    if (replyTo != 0)
        PutEntry(out, kReplyKey, replyTo);
    return out;
}

bool IPCFrame::DecodeBody(const char* data, std::size_t size, IPCFrame& out, std::string& error)
{
    IPCFrame frame;
    bool seenSource = false, seenMessage = false, seenId = false, seenReply = false;
    std::size_t pos = 0;
    while (pos < size)
    {
        const std::size_t keyLen = static_cast<unsigned char>(data[pos]);
        ++pos;
        if (keyLen == 0 || size - pos < keyLen + 4)
        {
            error = "truncated entry";
            return false;
        }
        const std::string key(data + pos, keyLen);
        pos += keyLen;
        const std::uint64_t valueLen = GetBE(data + pos, 4);
        pos += 4;
        if (valueLen > size - pos)
        {
            error = "entry longer than the frame";
            return false;
        }
        const char* value = data + pos;
        pos += static_cast<std::size_t>(valueLen);

        auto once = [&](bool& seen)
        {
            if (seen)
            {
                error = "repeated key " + key;
                return false;
            }
            seen = true;
            return true;
        };
        if (key == kSourceKey)
        {
            if (!once(seenSource))
                return false;
            frame.source.assign(value, static_cast<std::size_t>(valueLen));
        }
        else if (key == kMessageKey)
        {
            if (!once(seenMessage))
                return false;
            frame.message.assign(value, static_cast<std::size_t>(valueLen));
        }
        else if (key == kIdKey || key == kReplyKey)
        {
            const bool isId = key == kIdKey;
            if (!once(isId ? seenId : seenReply))
                return false;
            const std::uint64_t id = valueLen == 8 ? GetBE(value, 8) : 0;
            if (id == 0)
            {
                error = "bad " + key + " value";
                return false;
            }
            (isId ? frame.requestId : frame.replyTo) = id;
        }
        else
        {
            error = "unknown key";
            return false;
        }
    }
    if (!seenMessage)
    {
        error = "no message entry";
        return false;
    }
    out = std::move(frame);
    return true;
}

} // namespace IPC
} // namespace Corvane

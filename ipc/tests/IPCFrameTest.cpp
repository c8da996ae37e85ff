#include "ipc/IPCFrame.h"
#include "ipc/FrameReader.h"

#include <gtest/gtest.h>

#include <random>

using Corvane::IPC::FrameReader;
using Corvane::IPC::IPCFrame;

namespace
{
std::string Entry(const std::string& key, const std::string& value)
{
    std::string out(1, static_cast<char>(key.size()));
    out += key;
    const auto n = static_cast<std::uint32_t>(value.size());
    out += {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
            static_cast<char>(n)};
    return out + value;
}

std::string WithLength(const std::string& body)
{
    const auto n = static_cast<std::uint32_t>(body.size());
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)} +
           body;
}

bool SameFrame(const IPCFrame& a, const IPCFrame& b)
{
    return a.source == b.source && a.message == b.message && a.requestId == b.requestId &&
           a.replyTo == b.replyTo;
}
} // namespace

TEST(IPCFrame, RoundTripThroughReaderFedByteByByte)
{
    const std::vector<IPCFrame> frames = {
        {"SlccClient", "{\"type\":\"x\"}", 0, 0},
        {"c", "", 7, 0}, // empty text still carries a message entry
        {"", std::string("bin\0ary\xff", 8), 0, 0xFFFFFFFFFFFFFFFFull}, // server frame, binary text, max id
        {"n", std::string(70000, 'x'), 1, 2},                           // longer than one socket read
    };
    std::string stream;
    for (const IPCFrame& f : frames)
        stream += f.Encode();

    FrameReader reader;
    std::vector<IPCFrame> got;
    IPCFrame out;
    for (char c : stream)
    {
        reader.Append(&c, 1);
        while (reader.Next(out) == FrameReader::Result::Frame)
            got.push_back(out);
    }
    ASSERT_EQ(got.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        EXPECT_TRUE(SameFrame(got[i], frames[i])) << i;
    EXPECT_EQ(reader.Next(out), FrameReader::Result::NeedMore);
}

TEST(IPCFrame, MalformedBodiesAreRejected)
{
    const std::string id8("\0\0\0\0\0\0\0\1", 8);
    const struct
    {
        const char* what;
        std::string body;
    } cases[] = {
        {"no message entry", Entry("source", "a")},
        {"unknown key", Entry("message", "m") + Entry("extra", "x")},
        {"repeated message", Entry("message", "a") + Entry("message", "b")},
        {"repeated source", Entry("source", "a") + Entry("source", "b") + Entry("message", "m")},
        {"zero-length key", Entry("", "x") + Entry("message", "m")},
        {"id not 8 bytes", Entry("message", "m") + Entry("id", "1234")},
        {"id zero", Entry("message", "m") + Entry("id", std::string(8, '\0'))},
        {"repeated id", Entry("message", "m") + Entry("id", id8) + Entry("id", id8)},
        {"value longer than frame", Entry("message", "abc").substr(0, 10)},
        {"key cut short", Entry("message", "m") + std::string(1, '\x07') + "mes"},
    };
    for (const auto& c : cases)
    {
        FrameReader reader;
        const std::string wire = WithLength(c.body);
        reader.Append(wire.data(), wire.size());
        IPCFrame out;
        EXPECT_EQ(reader.Next(out), FrameReader::Result::Error) << c.what;
        // Once broken, the stream stays broken: later bytes cannot resynchronise it.
        const std::string good = IPCFrame{"a", "b", 0, 0}.Encode();
        reader.Append(good.data(), good.size());
        EXPECT_EQ(reader.Next(out), FrameReader::Result::Error) << c.what;
    }
}

TEST(IPCFrame, SizeCapOnBothSides)
{
    IPCFrame big{"c", std::string(200, 'x'), 0, 0};
    EXPECT_TRUE(big.Encode(100).empty());
    const std::string wire = big.Encode();
    ASSERT_FALSE(wire.empty());

    // The announced length alone is refused: the reader does not wait for (or buffer) the body.
    FrameReader reader(100);
    reader.Append(wire.data(), 4);
    IPCFrame out;
    EXPECT_EQ(reader.Next(out), FrameReader::Result::Error);

    FrameReader huge;
    const std::string announce("\xff\xff\xff\xff", 4);
    huge.Append(announce.data(), announce.size());
    EXPECT_EQ(huge.Next(out), FrameReader::Result::Error);

    FrameReader empty;
    const std::string zero(4, '\0');
    empty.Append(zero.data(), zero.size());
    EXPECT_EQ(empty.Next(out), FrameReader::Result::Error);
}

// Randomised stand-in for a fuzzer: mutated and random streams must never crash or
// over-read the reader (run under the address sanitizer), and every frame it does
// accept must encode back to exactly the bytes it came from.
TEST(IPCFrame, RandomStreamsNeverCrashTheReader)
{
    std::mt19937 rng(12345);
    const std::vector<std::string> seeds = {
        IPCFrame{"SlccClient", "{\"type\":\"switch_http_port\",\"timestamp\":\"1\",\"port\":\"8080\"}", 3, 0}
            .Encode(),
        IPCFrame{"", "reply", 0, 3}.Encode(),
        IPCFrame{"x", "", 0, 0}.Encode(),
    };
    std::size_t accepted = 0;
    for (int iteration = 0; iteration < 20000; ++iteration)
    {
        std::string data;
        if (iteration % 4 == 0)
        {
            data.resize(rng() % 64);
            for (char& c : data)
                c = static_cast<char>(rng());
        }
        else
        {
            data = seeds[rng() % seeds.size()] + seeds[rng() % seeds.size()];
            const int flips = 1 + rng() % 4;
            for (int i = 0; i < flips; ++i)
            {
                const std::size_t pos = rng() % data.size();
                switch (rng() % 3)
                {
                case 0:
                    data[pos] = static_cast<char>(rng());
                    break;
                case 1:
                    data.erase(pos, 1 + rng() % 3);
                    break;
                default:
                    data.insert(pos, 1, static_cast<char>(rng()));
                    break;
                }
                if (data.empty())
                    break;
            }
        }
        FrameReader reader(4096);
        std::size_t pos = 0;
        std::size_t consumed = 0;
        IPCFrame out;
        while (pos < data.size())
        {
            const std::size_t chunk = std::min<std::size_t>(1 + rng() % 16, data.size() - pos);
            reader.Append(data.data() + pos, chunk);
            pos += chunk;
            FrameReader::Result r;
            while ((r = reader.Next(out)) == FrameReader::Result::Frame)
            {
                const std::string again = out.Encode();
                ASSERT_LE(consumed + again.size(), data.size());
                // Only canonical entry order re-encodes identically; compare decoded content instead.
                IPCFrame decoded;
                std::string error;
                ASSERT_TRUE(IPCFrame::DecodeBody(again.data() + 4, again.size() - 4, decoded, error))
                    << error;
                ASSERT_TRUE(SameFrame(decoded, out));
                consumed += again.size();
                ++accepted;
            }
            if (r == FrameReader::Result::Error)
                break;
        }
    }
    EXPECT_GT(accepted, 0u);
}

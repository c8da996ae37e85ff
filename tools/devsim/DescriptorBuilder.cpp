#include "tools/devsim/DescriptorBuilder.h"

namespace Corvane::DevSim
{
namespace
{
void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// UTF-8 to UTF-16 code units; our own texts are well formed, anything odd becomes U+FFFD.
std::vector<uint16_t> ToUtf16(const std::string& s)
{
    std::vector<uint16_t> out;
    for (size_t i = 0; i < s.size();)
    {
        const auto c = static_cast<unsigned char>(s[i]);
        uint32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80)
            cp = c;
        else if ((c & 0xE0) == 0xC0 && i + 1 < s.size())
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F), n = 2;
        else if ((c & 0xF0) == 0xE0 && i + 2 < s.size())
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F), n = 3;
        else if ((c & 0xF8) == 0xF0 && i + 3 < s.size())
            cp =
                ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F),
            n = 4;
        i += n;
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            out.push_back(static_cast<uint16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<uint16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
            out.push_back(static_cast<uint16_t>(cp));
    }
    return out;
}
} // namespace

std::vector<uint8_t> DescriptorBuilder::Configuration(const std::vector<InterfaceSpec>& interfaces,
                                                      uint8_t nameIndex)
{
    std::vector<uint8_t> out = {9, 2, 0, 0, 0, 1, nameIndex, 0x80, 250};
    uint8_t count = 0;
    int lastNumber = -1;
    for (const auto& itf : interfaces)
    {
        if (itf.number != lastNumber)
            ++count, lastNumber = itf.number;
        const uint8_t head[] = {9,
                                4,
                                itf.number,
                                itf.alternate,
                                static_cast<uint8_t>(itf.endpoints.size()),
                                itf.interfaceClass,
                                itf.subClass,
                                itf.protocol,
                                itf.nameIndex};
        out.insert(out.end(), head, head + 9);
        out.insert(out.end(), itf.extra.begin(), itf.extra.end());
        for (const auto& ep : itf.endpoints)
        {
            out.push_back(ep.audio ? 9 : 7);
            out.push_back(5);
            out.push_back(ep.address);
            out.push_back(ep.attributes);
            Put16(out, ep.maxPacketSize);
            out.push_back(ep.interval);
            if (ep.audio)
                out.push_back(0), out.push_back(0);
            out.insert(out.end(), ep.extra.begin(), ep.extra.end());
        }
    }
    out[2] = static_cast<uint8_t>(out.size() & 0xFF);
    out[3] = static_cast<uint8_t>(out.size() >> 8);
    out[4] = count;
    return out;
}

std::vector<uint8_t> DescriptorBuilder::StringDescriptor(const std::string& utf8)
{
    std::vector<uint8_t> out = {2, 3};
    for (uint16_t unit : ToUtf16(utf8))
    {
        if (out.size() + 2 > 255)
            break;
        Put16(out, unit);
    }
    out[0] = static_cast<uint8_t>(out.size());
    return out;
}

std::vector<uint8_t> DescriptorBuilder::LanguageTable()
{
    return {4, 3, 0x09, 0x04};
}

std::vector<uint8_t> DescriptorBuilder::AudioControlBlock(const std::vector<std::vector<uint8_t>>& entities)
{
    // Header: UAC 2.0, category "pro audio" (0x0A), no latency control.
    std::vector<uint8_t> out = {9, 0x24, 0x01, 0x00, 0x02, 0x0A, 0, 0, 0x00};
    for (const auto& e : entities)
        out.insert(out.end(), e.begin(), e.end());
    out[6] = static_cast<uint8_t>(out.size() & 0xFF);
    out[7] = static_cast<uint8_t>(out.size() >> 8);
    return out;
}

std::vector<uint8_t> DescriptorBuilder::ClockSource(uint8_t id, uint8_t nameIndex)
{
    // Internal programmable clock, frequency read/write, validity read-only.
    return {8, 0x24, 0x0A, id, 0x03, 0x07, 0, nameIndex};
}

std::vector<uint8_t> DescriptorBuilder::ClockSelector(uint8_t id, const std::vector<uint8_t>& inputs,
                                                      uint8_t nameIndex)
{
    std::vector<uint8_t> out = {static_cast<uint8_t>(7 + inputs.size()), 0x24, 0x0B, id,
                                static_cast<uint8_t>(inputs.size())};
    out.insert(out.end(), inputs.begin(), inputs.end());
    out.push_back(0x03); // selector control read/write
    out.push_back(nameIndex);
    return out;
}

std::vector<uint8_t> DescriptorBuilder::ClockMultiplier(uint8_t id, uint8_t source, uint8_t nameIndex)
{
    return {7, 0x24, 0x0C, id, source, 0x05, nameIndex};
}

std::vector<uint8_t> DescriptorBuilder::DfuFunctional(uint16_t transferSize)
{
    // bitCanDnload | bitCanUpload | bitManifestationTolerant, detach time-out 1000 ms, DFU 1.1.
    std::vector<uint8_t> out = {9, 0x21, 0x07, 0xE8, 0x03};
    Put16(out, transferSize);
    Put16(out, 0x0110);
    return out;
}

} // namespace Corvane::DevSim

// cvstrip OUTPUT.cvstr FRAME1.png [FRAME2.png ...]
// Packs same-sized PNG frames into one image-strip file: "CVST", a reserved word, the count,
// width and height, one offset per frame, then the frames' bytes (all words little-endian).

#include "basictools/AtomicFile.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

void AppendWord(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: cvstrip OUTPUT.cvstr FRAME.png...\n");
        return 2;
    }
    std::vector<std::string> frames;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    for (int i = 2; i < argc; ++i)
    {
        std::ifstream file(argv[i], std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof())
            bytes.clear();
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        {
            std::fprintf(stderr, "cvstrip: %s is no PNG file\n", argv[i]);
            return 1;
        }
        const std::uint32_t w = BigEndian32(bytes, 16);
        const std::uint32_t h = BigEndian32(bytes, 20);
        if (frames.empty())
        {
            width = w;
            height = h;
        }
        else if (w != width || h != height)
        {
            std::fprintf(stderr, "cvstrip: %s is %ux%u, the strip is %ux%u\n", argv[i], w, h, width, height);
            return 1;
        }
        frames.push_back(std::move(bytes));
    }
    std::string out = "CVST";
    AppendWord(out, 0);
    AppendWord(out, static_cast<std::uint32_t>(frames.size()));
    AppendWord(out, width);
    AppendWord(out, height);
    std::uint64_t offset = 20 + 4 * frames.size();
    for (const auto& frame : frames)
    {
        AppendWord(out, static_cast<std::uint32_t>(offset));
        offset += frame.size();
    }
    if (offset > UINT32_MAX)
    {
        std::fprintf(stderr, "cvstrip: strip larger than 4 GiB\n");
        return 1;
    }
    for (const auto& frame : frames)
        out += frame;
    if (!Corvane::WriteFileAtomically(argv[1], out))
    {
        std::fprintf(stderr, "cvstrip: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

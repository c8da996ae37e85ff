// The fields of the SL4 state block.
#include "slcc/src/Controller/DeviceStateWords.h"

#include "slcc/src/Controller/DeviceStateFieldShapes.h"

#include <optional>

namespace Corvane::SonicLoom
{

namespace
{

using namespace StateFieldShapes;

std::optional<FieldShape> Sl4Field(std::uint16_t n)
{
    if (n >= 4 && n <= 15)
        return Bits(4);
    if ((n >= 59 && n <= 62) || (n >= 107 && n <= 110) || (n >= 301 && n <= 304) || (n >= 324 && n <= 335))
        return Word;
    switch (n)
    {
    case 3:
    case 40:
    case 72:
    case 73:
    case 79:
    case 84:
    case 85:
    case 86:
    case 89:
    case 103:
    case 115:
    case 171:
    case 227:
    case 283:
    case 295:
    case 315:
    case 321:
    case 322:
    case 341:
        return Word;
    case 16:
    case 24:
    case 32:
    case 64:
        return Array(8);
    case 41:
        return Array(7);
    case 48:
    case 49:
    case 54:
    case 63:
    case 74:
    case 96:
    case 300:
        return Bits(4);
    case 50:
    case 55:
    case 75:
    case 92:
    case 98:
    case 111:
    case 287:
    case 291:
    case 296:
    case 311:
    case 316:
    case 337:
        return Array(4);
    case 80:
        return Bits(3);
    case 81:
    case 104:
    case 284:
        return Array(3);
    case 87:
    case 305:
    case 307:
    case 309:
        return Array(2);
    case 90:
    case 91:
    case 97:
        return Bits(2);
    case 116:
    case 172:
    case 228:
        return Array(48);
    case 164:
    case 166:
    case 220:
    case 222:
    case 276:
    case 278:
        return FieldShape{Shape::WideBits, 24};
    case 168:
    case 169:
    case 170:
    case 224:
    case 225:
    case 226:
    case 280:
    case 281:
    case 282:
    case 320:
    case 323:
        return FieldShape{Shape::AnyIndexBits, 32};
    case 336:
        return Array(1);
    case 342:
        return Block;
    default:
        return std::nullopt;
    }
}

} // namespace

bool GetDeviceStateWord(const SL4StateImage& image, std::uint16_t field, std::uint16_t channel,
                        StateWordBuffer& out)
{
    const std::optional<FieldShape> f = Sl4Field(field);
    if (!f)
        return true;
    const auto& w = image.words;
    switch (f->shape)
    {
    case Shape::Word:
        out[0] = w[field];
        return true;
    case Shape::WordArray:
        if (channel >= f->count)
            return false;
        out[0] = w[field + channel];
        return true;
    case Shape::Bits:
        if (channel >= f->count)
            return false;
        out[0] = Bit(w[field], channel);
        return true;
    case Shape::WideBits:
        if (channel >= f->count)
            return false;
        out[0] = channel < 16 ? Bit(w[field], channel) : Bit(w[field + 1], channel - 16u);
        return true;
    case Shape::AnyIndexBits:
        out[0] = (static_cast<std::uint32_t>(w[field]) >> (channel % 32u)) & 1u;
        return true;
    case Shape::Block:
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = w[field + i];
        return true;
    }
    return true;
}

} // namespace Corvane::SonicLoom

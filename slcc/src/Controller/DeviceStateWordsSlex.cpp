// The fields of the SLEX state block and their change markers.
#include "slcc/src/Controller/DeviceStateWords.h"

#include "slcc/src/Controller/DeviceStateFieldShapes.h"

#include <optional>

namespace Corvane::SonicLoom
{

namespace
{

using namespace StateFieldShapes;

enum class ChannelRule : std::uint8_t
{
    Any,
    TypeIsOne,
    TypeIsTwo,
    TypeNotZero,
};

struct SlexField
{
    FieldShape shape;
    bool wholeWordRead = false;  // NO_CHANNEL_INDEX reads the whole word
    bool wholeWordWrite = false; // NO_CHANNEL_INDEX writes the whole word
    ChannelRule rule = ChannelRule::Any;
    int markerWord = -1; // -1: no marker
    std::uint16_t markerValue = 0;
    bool isMarker = false; // the marker words themselves
};

SlexField Marked(FieldShape shape, int markerWord, std::uint16_t markerValue)
{
    SlexField f;
    f.shape = shape;
    f.markerWord = markerWord;
    f.markerValue = markerValue;
    return f;
}

std::optional<SlexField> SlexFieldOf(std::uint16_t n)
{
    SlexField f;
    switch (n)
    {
    case 3:
    case 31:
    case 97:
        f.shape = Word;
        f.isMarker = true;
        return f;
    case 4:
        f = Marked(Array(8), 3, 1);
        f.rule = ChannelRule::TypeIsOne;
        return f;
    case 12:
        f = Marked(Bits(8), 3, 1);
        f.rule = ChannelRule::TypeIsTwo;
        return f;
    case 13:
        f = Marked(Bits(2), 3, 1);
        f.rule = ChannelRule::TypeIsTwo;
        return f;
    case 14:
        f = Marked(Bits(8), 3, 1);
        f.rule = ChannelRule::TypeNotZero;
        f.wholeWordRead = true;
        return f;
    case 15:
    case 16:
    case 17:
    case 18:
        return Marked(Word, 3, 1);
    case 19:
        f.shape = Bits(8);
        return f;
    case 20:
        f.shape = Bits(2);
        return f;
    case 21:
        f.shape = Array(10);
        return f;
    case 32:
        return Marked(Array(24), 31, 1);
    case 56:
        return Marked(Array(24), 31, 2);
    case 80:
    case 82:
    case 81:
    case 83:
        f = Marked(Bits(n == 80 || n == 82 ? 16 : 8), 31, 4);
        f.wholeWordRead = true;
        f.wholeWordWrite = true;
        return f;
    case 84:
        f.shape = Bits(16);
        return f;
    case 85:
        return Marked(Word, 31, 4);
    case 86:
    case 87:
    case 88:
        f = Marked(Bits(n == 86 ? 8 : n == 87 ? 16 : 12), 31, 4);
        f.wholeWordWrite = true;
        return f;
    case 89:
        f.shape = Array(8);
        return f;
    case 98:
    case 99:
    case 100:
    case 101:
    case 102:
    case 103:
    case 112:
    case 113:
    case 130:
    case 131:
        return Marked(Word, 97, 1);
    case 104:
    case 114:
        return Marked(Block, 97, 1);
    case 122:
    case 126:
        return Marked(Array(4), 97, 1);
    case 132:
        f.shape = Word;
        return f;
    default:
        return std::nullopt;
    }
}

// The type of channel i is word 21 + i; channels 0 and 1 may also qualify through word 29 + i.
bool ChannelAllows(const SLEXStateImage& image, ChannelRule rule, std::uint16_t channel)
{
    const auto satisfies = [rule](std::uint16_t type)
    {
        switch (rule)
        {
        case ChannelRule::TypeIsOne:
            return type == 1;
        case ChannelRule::TypeIsTwo:
            return type == 2;
        case ChannelRule::TypeNotZero:
            return type != 0;
        case ChannelRule::Any:
            break;
        }
        return true;
    };
    if (rule == ChannelRule::Any)
        return true;
    if (21u + channel < SLEXStateImage::kWords && satisfies(image.words[21u + channel]))
        return true;
    return channel < 2 && satisfies(image.words[29u + channel]);
}

} // namespace

std::uint8_t GetDeviceStateWord(const SLEXStateImage& image, std::uint16_t field, std::uint16_t channel,
                                StateWordBuffer& out)
{
    const std::optional<SlexField> f = SlexFieldOf(field);
    if (!f)
        return 0;
    const auto& w = image.words;
    switch (f->shape.shape)
    {
    case Shape::Word:
        out[0] = w[field];
        return 1;
    case Shape::WordArray:
        if (channel >= f->shape.count)
            return 0;
        out[0] = w[field + channel];
        return 1;
    case Shape::Bits:
        if (channel == NO_CHANNEL_INDEX && f->wholeWordRead)
            out[0] = w[field];
        else if (channel < f->shape.count)
            out[0] = Bit(w[field], channel);
        else
            return 0;
        return 1;
    case Shape::Block:
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = w[field + i];
        return 1;
    case Shape::WideBits:
    case Shape::AnyIndexBits:
        break;
    }
    return 0;
}

bool SetDeviceStateWord(SLEXStateImage& image, std::uint16_t field, std::uint16_t channel,
                        const StateWordBuffer& in)
{
    const std::optional<SlexField> f = SlexFieldOf(field);
    if (!f)
        return false;
    auto& w = image.words;
    if (f->isMarker)
    {
        w[field] = in[0];
        return false;
    }
    switch (f->shape.shape)
    {
    case Shape::Word:
        w[field] = in[0];
        if (field == 16 && in[0] == 2)
            w[18] = w[17];
        break;
    case Shape::WordArray:
        if (channel >= f->shape.count || !ChannelAllows(image, f->rule, channel))
            return false;
        w[field + channel] = in[0];
        break;
    case Shape::Bits:
        if (channel == NO_CHANNEL_INDEX && f->wholeWordWrite)
            w[field] = in[0];
        else if (channel < f->shape.count && ChannelAllows(image, f->rule, channel))
        {
            const auto mask = static_cast<std::uint16_t>(1u << channel);
            w[field] = in[0] != 0 ? static_cast<std::uint16_t>(w[field] | mask)
                                  : static_cast<std::uint16_t>(w[field] & ~mask);
        }
        else
            return false;
        break;
    case Shape::Block:
        for (std::size_t i = 0; i < in.size(); ++i)
            w[field + i] = in[i];
        break;
    case Shape::WideBits:
    case Shape::AnyIndexBits:
        return false;
    }
    if (f->markerWord >= 0)
        w[static_cast<std::size_t>(f->markerWord)] = f->markerValue;
    return true;
}

} // namespace Corvane::SonicLoom

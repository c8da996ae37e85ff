#include "slcc/src/Controller/DeviceStateWords.h"

#include <optional>

namespace Corvane::SonicLoom
{

namespace
{

enum class Shape : std::uint8_t
{
    Word,         // the word N, whatever the index
    WordArray,    // words N.., the index selects the element
    Bits,         // word N as flags, the index selects the bit
    WideBits,     // 24 flags in words N and N + 1
    AnyIndexBits, // word N widened to 32 bits, bit (index mod 32)
    Block,        // eight words
};

struct FieldShape
{
    Shape shape;
    std::uint8_t count = 0; // elements or bits
};

constexpr FieldShape Word{Shape::Word};
constexpr FieldShape Block{Shape::Block, 8};
constexpr FieldShape Array(std::uint8_t n)
{
    return {Shape::WordArray, n};
}
constexpr FieldShape Bits(std::uint8_t n)
{
    return {Shape::Bits, n};
}

bool Bit(std::uint16_t word, unsigned index)
{
    return ((word >> index) & 1u) != 0;
}

// ---- SL4 ----------------------------------------------------------------------------------------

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

// ---- SLEX ---------------------------------------------------------------------------------------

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

// ---- RA2 ----------------------------------------------------------------------------------------

enum class Ra2Type : std::uint8_t
{
    U8,
    U16,
    S16,
    U32,
};

struct Ra2Field
{
    std::uint16_t offset;
    Ra2Type type;
    std::uint8_t stride = 0; // bytes between indexed records
    std::uint8_t count = 0;  // 0: not indexed
    bool setsReadMarker = false;
};

constexpr std::uint16_t kRa2ReadMarker = 104;

std::optional<Ra2Field> Ra2FieldOf(std::uint16_t n)
{
    using T = Ra2Type;
    if (n >= 41 && n <= 56)
        return Ra2Field{static_cast<std::uint16_t>(19 + (n - 41)), T::U8};
    if (n >= 4 && n <= 11)
        return Ra2Field{static_cast<std::uint16_t>(37 + 2 * (n - 4)), T::S16};
    if (n >= 33 && n <= 39)
        return Ra2Field{static_cast<std::uint16_t>(60 + (n - 33)), T::U8, 9, 3};
    if (n >= 67 && n <= 72)
        return Ra2Field{static_cast<std::uint16_t>(172 + (n - 67)), T::U8};
    switch (n)
    {
    case 0:
        return Ra2Field{0, T::U16};
    case 1:
        return Ra2Field{2, T::U8};
    case 2:
        return Ra2Field{3, T::U8};
    case 73:
        return Ra2Field{5, T::U32};
    case 74:
        return Ra2Field{9, T::U32};
    case 75:
        return Ra2Field{13, T::U32};
    case 40:
        return Ra2Field{17, T::U16};
    case 3:
        return Ra2Field{35, T::U16};
    case 12:
        return Ra2Field{53, T::U16};
    case 13:
        return Ra2Field{55, T::S16};
    case 14:
        return Ra2Field{57, T::U8};
    case 31:
        return Ra2Field{58, T::U8, 9, 3};
    case 26:
        return Ra2Field{76, T::U8, 4, 3};
    case 27:
        return Ra2Field{77, T::U8, 4, 3};
    case 28:
        return Ra2Field{78, T::U8, 4, 2};
    case 30:
        return Ra2Field{79, T::U8, 4, 2};
    case 20:
        return Ra2Field{84, T::U8};
    case 21:
        return Ra2Field{85, T::U8};
    case 23:
        return Ra2Field{86, T::U8};
    case 24:
        return Ra2Field{87, T::U8};
    case 25:
        return Ra2Field{88, T::U8};
    case 15:
        return Ra2Field{89, T::U8, 5, 4};
    case 16:
        return Ra2Field{90, T::U8, 5, 4};
    case 17:
        return Ra2Field{91, T::U8, 5, 4};
    case 19:
        return Ra2Field{92, T::U8, 5, 4};
    case 18:
        return Ra2Field{93, T::U8, 5, 4};
    case 57:
        return Ra2Field{kRa2ReadMarker, T::U16};
    case 58:
        return Ra2Field{106, T::S16, 2, 13};
    case 59:
        return Ra2Field{130, T::S16, 2, 13};
    case 60:
        return Ra2Field{154, T::S16};
    case 62:
        return Ra2Field{162, T::U16, 0, 0, true};
    case 63:
        return Ra2Field{164, T::U16, 0, 0, true};
    case 65:
        return Ra2Field{167, T::U16};
    case 66:
        return Ra2Field{169, T::U8, 1, 4, true};
    default:
        return std::nullopt;
    }
}

std::uint32_t ReadLittleEndian(const RA2StateImage& image, std::size_t offset, std::size_t bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = bytes; i-- > 0;)
        value = (value << 8) | image.bytes[offset + i];
    return value;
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

void GetDeviceStateWord(RA2StateImage& image, std::uint16_t field, std::uint16_t channel, std::int32_t& out)
{
    const std::optional<Ra2Field> f = Ra2FieldOf(field);
    if (!f)
        return;
    std::size_t offset = f->offset;
    if (f->count != 0)
    {
        if (channel >= f->count)
            return;
        offset += static_cast<std::size_t>(f->stride) * channel;
    }
    switch (f->type)
    {
    case Ra2Type::U8:
        out = static_cast<std::int32_t>(image.bytes[offset]);
        break;
    case Ra2Type::U16:
        out = static_cast<std::int32_t>(ReadLittleEndian(image, offset, 2));
        break;
    case Ra2Type::S16:
        out = static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadLittleEndian(image, offset, 2)));
        break;
    case Ra2Type::U32:
        out = static_cast<std::int32_t>(ReadLittleEndian(image, offset, 4));
        break;
    }
    if (f->setsReadMarker)
    {
        image.bytes[kRa2ReadMarker] = 1;
        image.bytes[kRa2ReadMarker + 1] = 0;
    }
}

} // namespace Corvane::SonicLoom

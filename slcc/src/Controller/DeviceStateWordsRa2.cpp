// The fields of the RA2 state structure.
#include "slcc/src/Controller/DeviceStateWords.h"

#include <optional>

namespace Corvane::SonicLoom
{

namespace
{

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

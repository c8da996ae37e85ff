#include "tools/devsim/ParameterImage.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>

namespace Corvane::DevSim
{

ParameterImage::ParameterImage(Addressing addressing, size_t size, std::map<uint16_t, uint16_t> bits)
    : addressing(addressing), words(size, 0), bitFields(std::move(bits))
{
}

void ParameterImage::Split(uint16_t address, uint16_t& field, uint16_t& element) const
{
    if (addressing == Addressing::FieldLowBits)
        field = address & 0x3FF, element = address >> 10;
    else
        field = address >> 8, element = address & 0xFF;
}

bool ParameterImage::Locate(uint16_t field, uint16_t element, size_t& word, int& bit) const
{
    const auto it = bitFields.find(field);
    if (it != bitFields.end())
    {
        if (element >= it->second * 16u)
            return false;
        word = field + element / 16u;
        bit = element % 16;
    }
    else
    {
        word = size_t{field} + element;
        bit = -1;
    }
    return word < words.size();
}

int ParameterImage::Read(uint16_t address, uint8_t* data, uint16_t length) const
{
    uint16_t field = 0, element = 0;
    Split(address, field, element);
    size_t word = 0;
    int bit = -1;
    if (!Locate(field, element, word, bit))
        return LIBUSB_ERROR_PIPE;
    const size_t available = (words.size() - word) * 2;
    const size_t n = std::min<size_t>(length, available);
    for (size_t i = 0; i < n; ++i)
        data[i] = static_cast<uint8_t>(words[word + i / 2] >> (8 * (i % 2)));
    return static_cast<int>(n);
}

int ParameterImage::Write(uint16_t address, const uint8_t* data, uint16_t length)
{
    uint16_t field = 0, element = 0;
    Split(address, field, element);
    size_t word = 0;
    int bit = -1;
    if (!Locate(field, element, word, bit))
        return LIBUSB_ERROR_PIPE;
    if (bit >= 0)
    {
        if (length != 2)
            return LIBUSB_ERROR_PIPE;
        Set(field, element, static_cast<uint16_t>(data[0] | (data[1] << 8)));
        return 2;
    }
    if (length > (words.size() - word) * 2)
        return LIBUSB_ERROR_PIPE;
    for (size_t i = 0; i < length; ++i)
    {
        uint16_t& w = words[word + i / 2];
        const int shift = 8 * (i % 2);
        w = static_cast<uint16_t>((w & ~(0xFF << shift)) | (data[i] << shift));
    }
    return length;
}

bool ParameterImage::Set(uint16_t field, uint16_t element, uint16_t value)
{
    size_t word = 0;
    int bit = -1;
    if (!Locate(field, element, word, bit))
        return false;
    if (bit < 0)
        words[word] = value;
    else if (value != 0)
        words[word] = static_cast<uint16_t>(words[word] | (1u << bit));
    else
        words[word] = static_cast<uint16_t>(words[word] & ~(1u << bit));
    return true;
}

bool ParameterImage::Get(uint16_t field, uint16_t element, uint16_t& value) const
{
    size_t word = 0;
    int bit = -1;
    if (!Locate(field, element, word, bit))
        return false;
    value = bit < 0 ? words[word] : static_cast<uint16_t>((words[word] >> bit) & 1);
    return true;
}

} // namespace Corvane::DevSim

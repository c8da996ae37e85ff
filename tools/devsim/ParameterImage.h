#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace Corvane::DevSim
{

// The state of an entity-memory model as its command entity exposes it: an image of 16-bit
// words, addressed by a field (the field's first word) and an element. A two-byte write to
// a word field stores element `element` of the field; to a bit field it sets or clears bit
// `element`. A read returns the bytes from the word holding the element (for a bit field,
// the word holding the bit), so a read of element 0 reports all bits of the first word and a
// longer read returns a block of the image.
class ParameterImage
{
public:
    enum class Addressing
    {
        FieldLowBits, // address = field | element << 10
        FieldHighByte // address = field << 8 | element
    };

    // bitFields: field -> width in words.
    ParameterImage(Addressing addressing, size_t words, std::map<uint16_t, uint16_t> bitFields);

    int Read(uint16_t address, uint8_t* data, uint16_t length) const;
    int Write(uint16_t address, const uint8_t* data, uint16_t length);

    // Front-panel side, with the same field and element as the host's requests.
    bool Set(uint16_t field, uint16_t element, uint16_t value);
    bool Get(uint16_t field, uint16_t element, uint16_t& value) const;

private:
    bool Locate(uint16_t field, uint16_t element, size_t& word, int& bit) const;
    void Split(uint16_t address, uint16_t& field, uint16_t& element) const;

    Addressing addressing;
    std::vector<uint16_t> words;
    std::map<uint16_t, uint16_t> bitFields;
};

} // namespace Corvane::DevSim

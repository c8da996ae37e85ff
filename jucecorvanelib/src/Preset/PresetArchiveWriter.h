#pragma once

// Writes the preset text archive token by token: header "22 serialization::archive 10", one
// space between tokens, length-prefixed byte texts, floats in general notation with 8
// significant digits, class information on the first object of each type, a closing line feed.
// Numbers never depend on the locale.

#include "jucecorvanelib/src/Preset/PresetArchiveType.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Corvane::JuceCorvaneLib
{

class PresetArchiveWriter
{
public:
    static constexpr bool kLoading = false;
    static constexpr unsigned kLibraryVersion = 10;

    explicit PresetArchiveWriter(std::ostream& out);
    PresetArchiveWriter(const PresetArchiveWriter&) = delete;
    PresetArchiveWriter& operator=(const PresetArchiveWriter&) = delete;

    // Hands the archive and its line feed to the stream; PresetArchiveError when the stream fails.
    void Finish();

    // Writes tracking level 0 and `version` for the first object of the type; gives `version`.
    unsigned ClassInfo(PresetArchiveType type, unsigned version);
    unsigned ItemVersion(unsigned version);
    void Count(std::size_t& count);
    void Bool(bool& value);
    void U8(std::uint8_t& value);
    void I32(std::int32_t& value);
    void U32(std::uint32_t& value);
    void U64(std::uint64_t& value);
    void Float(float& value);
    void Text(const std::string& text);

private:
    void Separate();
    template <class Number> void WriteNumber(Number value);

    std::ostream& mOut;
    std::string mBuffer;
    std::array<bool, static_cast<std::size_t>(PresetArchiveType::Count)> mSeen{};
};

} // namespace Corvane::JuceCorvaneLib

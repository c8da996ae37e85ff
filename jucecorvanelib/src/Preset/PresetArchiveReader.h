#pragma once

// Reads the preset text archive token by token from a stream that comes from outside. Every
// text length and element count is checked against the bytes left before anything is
// allocated, so a truncated or hostile archive ends in PresetArchiveError, never in a crash or
// a huge allocation. Numbers never depend on the locale.

#include "jucecorvanelib/src/Preset/PresetArchiveType.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

class PresetArchiveReader
{
public:
    static constexpr bool kLoading = true;
    // The newest archive library version this reader knows the layout of.
    static constexpr unsigned kLibraryVersion = 10;

    // Reads and checks the header.
    explicit PresetArchiveReader(std::istream& in);
    ~PresetArchiveReader();
    PresetArchiveReader(const PresetArchiveReader&) = delete;
    PresetArchiveReader& operator=(const PresetArchiveReader&) = delete;

    unsigned LibraryVersion() const { return mLibraryVersion; }

    // Reads tracking level and version for the first object of the type; gives the version
    // read then for every object of that type.
    unsigned ClassInfo(PresetArchiveType type, unsigned versionIfWriting);
    unsigned ItemVersion(unsigned versionIfWriting);
    // An element count; larger than the bytes left is an error.
    void Count(std::size_t& count);
    void Bool(bool& value);
    void U8(std::uint8_t& value);
    void I32(std::int32_t& value);
    void U32(std::uint32_t& value);
    void U64(std::uint64_t& value);
    void Float(float& value);
    void Text(std::string& text);

private:
    // The next whitespace-separated token (at most a number's length).
    std::string_view NextToken();
    template <class Number> Number ReadNumber(const char* what);
    void Consume(std::uint64_t bytes);
    [[noreturn]] void Fail(const std::string& detail) const;

    std::streambuf* mBuffer;
    // Holds the rest of a stream that cannot tell its size.
    std::unique_ptr<std::streambuf> mCopy;
    std::uint64_t mRemaining = 0;
    unsigned mLibraryVersion = 0;
    char mToken[40];
    std::array<std::optional<unsigned>, static_cast<std::size_t>(PresetArchiveType::Count)> mVersions{};
};

} // namespace Corvane::JuceCorvaneLib

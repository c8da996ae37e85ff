#include "jucecorvanelib/src/Preset/PresetArchiveReader.h"

#include "jucecorvanelib/src/Preset/PresetArchiveError.h"

#include <charconv>
#include <istream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string_view>

namespace Corvane::JuceCorvaneLib
{

namespace
{

const std::string kSignature = "serialization::archive";

bool IsSpace(int c)
{
    return c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

PresetArchiveReader::PresetArchiveReader(std::istream& in) : mBuffer(in.rdbuf())
{
    if (mBuffer == nullptr || !in.good())
        Fail("the stream cannot be read");
    const auto start = mBuffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const auto end = mBuffer->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    if (start != std::streampos(-1) && end != std::streampos(-1) && end >= start &&
        mBuffer->pubseekpos(start, std::ios_base::in) == start)
    {
        mRemaining = static_cast<std::uint64_t>(end - start);
    }
    else
    {
        // A pipe or the like: the rest is read once so that its size is known.
        std::string rest((std::istreambuf_iterator<char>(mBuffer)), std::istreambuf_iterator<char>());
        mRemaining = rest.size();
        mCopy = std::make_unique<std::stringbuf>(std::move(rest), std::ios_base::in);
        mBuffer = mCopy.get();
    }

    std::string signature;
    try
    {
        Text(signature);
    }
    catch (const PresetArchiveError&)
    {
        throw PresetArchiveError(PresetArchiveError::Kind::InvalidSignature, std::string());
    }
    if (signature != kSignature)
        throw PresetArchiveError(PresetArchiveError::Kind::InvalidSignature, std::string());
    const auto version = ReadNumber<std::uint32_t>("library version");
    if (version > kLibraryVersion)
        throw PresetArchiveError(PresetArchiveError::Kind::UnsupportedVersion,
                                 "library version " + std::to_string(version));
    mLibraryVersion = version;
}

PresetArchiveReader::~PresetArchiveReader() = default;

void PresetArchiveReader::Consume(std::uint64_t bytes)
{
    mRemaining = bytes < mRemaining ? mRemaining - bytes : 0;
}

void PresetArchiveReader::Fail(const std::string& detail) const
{
    throw PresetArchiveError(PresetArchiveError::Kind::InputStreamError, detail);
}

std::string_view PresetArchiveReader::NextToken()
{
    int c = mBuffer->sgetc();
    while (c != std::char_traits<char>::eof() && IsSpace(c))
    {
        mBuffer->sbumpc();
        Consume(1);
        c = mBuffer->sgetc();
    }
    std::size_t length = 0;
    while (c != std::char_traits<char>::eof() && !IsSpace(c))
    {
        if (length == sizeof mToken)
            Fail("a token longer than any number");
        mToken[length++] = static_cast<char>(c);
        mBuffer->sbumpc();
        Consume(1);
        c = mBuffer->sgetc();
    }
    if (length == 0)
        Fail("the archive ends early");
    return std::string_view(mToken, length);
}

template <class Number> Number PresetArchiveReader::ReadNumber(const char* what)
{
    const std::string_view token = NextToken();
    Number value{};
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size())
        Fail(std::string("not a valid ") + what + ": " + std::string(token));
    return value;
}

unsigned PresetArchiveReader::ClassInfo(PresetArchiveType type, unsigned)
{
    auto& version = mVersions[static_cast<std::size_t>(type)];
    if (!version)
    {
        if (ReadNumber<std::uint32_t>("tracking level") != 0)
            Fail("tracked objects are not part of preset archives");
        version = ReadNumber<std::uint32_t>("class version");
    }
    return *version;
}

unsigned PresetArchiveReader::ItemVersion(unsigned)
{
    // Archives of library version 3 and older write no item versions.
    if (mLibraryVersion <= 3)
        return 0;
    return ReadNumber<std::uint32_t>("item version");
}

void PresetArchiveReader::Count(std::size_t& count)
{
    const auto value = ReadNumber<std::uint64_t>("element count");
    // Every element takes at least one byte.
    if (value > mRemaining)
        Fail("element count " + std::to_string(value) + " beyond the " + std::to_string(mRemaining) +
             " bytes left");
    count = static_cast<std::size_t>(value);
}

void PresetArchiveReader::Bool(bool& value)
{
    const auto number = ReadNumber<unsigned>("bool");
    if (number > 1)
        Fail("not a valid bool: " + std::to_string(number));
    value = number == 1;
}

void PresetArchiveReader::U8(std::uint8_t& value)
{
    // Written as a short number; a larger value wraps as it always has.
    value = static_cast<std::uint8_t>(ReadNumber<std::uint16_t>("byte"));
}

void PresetArchiveReader::I32(std::int32_t& value)
{
    value = ReadNumber<std::int32_t>("integer");
}

void PresetArchiveReader::U32(std::uint32_t& value)
{
    value = ReadNumber<std::uint32_t>("unsigned integer");
}

void PresetArchiveReader::U64(std::uint64_t& value)
{
    value = ReadNumber<std::uint64_t>("unsigned integer");
}

void PresetArchiveReader::Float(float& value)
{
    const std::string_view token = NextToken();
    // Only plain decimal forms: "nan", "inf" and hexadecimal texts are no archive floats.
    const char first = token.front();
    const bool plain = first == '-' || first == '.' || (first >= '0' && first <= '9');
    bool lettersOk = true;
    for (const char c : token)
    {
        if ((c >= 'a' && c <= 'z' && c != 'e') || (c >= 'A' && c <= 'Z' && c != 'E'))
            lettersOk = false;
    }
    const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
    if (!plain || !lettersOk || result.ec != std::errc() || result.ptr != token.data() + token.size())
        Fail("not a valid float: " + std::string(token));
}

void PresetArchiveReader::Text(std::string& text)
{
    const auto value = ReadNumber<std::uint64_t>("text length");
    text.clear();
    if (value == 0)
        return;
    // The length is followed by one separator, then the bytes.
    if (value >= mRemaining)
        Fail("text length " + std::to_string(value) + " beyond the " + std::to_string(mRemaining) +
             " bytes left");
    const auto length = static_cast<std::size_t>(value);
    mBuffer->sbumpc();
    Consume(1);
    text.resize(length);
    const auto got = mBuffer->sgetn(text.data(), static_cast<std::streamsize>(length));
    if (got != static_cast<std::streamsize>(length))
        Fail("the archive ends inside a text");
    Consume(length);
}

} // namespace Corvane::JuceCorvaneLib

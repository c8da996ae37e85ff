#include "jucecorvanelib/src/Preset/PresetArchiveWriter.h"

#include "jucecorvanelib/src/Preset/PresetArchiveError.h"

#include <charconv>
#include <ostream>

namespace Corvane::JuceCorvaneLib
{

namespace
{
const std::string kSignature = "serialization::archive";
}

PresetArchiveWriter::PresetArchiveWriter(std::ostream& out) : mOut(out)
{
    mBuffer.reserve(256);
    Text(kSignature);
    WriteNumber(kLibraryVersion);
}

void PresetArchiveWriter::Finish()
{
    mBuffer += '\n';
    mOut.write(mBuffer.data(), static_cast<std::streamsize>(mBuffer.size()));
    mOut.flush();
    if (!mOut)
        throw PresetArchiveError(PresetArchiveError::Kind::OutputStreamError, std::string());
}

void PresetArchiveWriter::Separate()
{
    if (!mBuffer.empty())
        mBuffer += ' ';
}

template <class Number> void PresetArchiveWriter::WriteNumber(Number value)
{
    Separate();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    mBuffer.append(text, result.ptr);
}

unsigned PresetArchiveWriter::ClassInfo(PresetArchiveType type, unsigned version)
{
    bool& seen = mSeen[static_cast<std::size_t>(type)];
    if (!seen)
    {
        seen = true;
        WriteNumber(0);
        WriteNumber(version);
    }
    return version;
}

unsigned PresetArchiveWriter::ItemVersion(unsigned version)
{
    WriteNumber(version);
    return version;
}

void PresetArchiveWriter::Count(std::size_t& count)
{
    WriteNumber(count);
}

void PresetArchiveWriter::Bool(bool& value)
{
    WriteNumber(value ? 1 : 0);
}

void PresetArchiveWriter::U8(std::uint8_t& value)
{
    WriteNumber(static_cast<unsigned>(value));
}

void PresetArchiveWriter::I32(std::int32_t& value)
{
    WriteNumber(value);
}

void PresetArchiveWriter::U32(std::uint32_t& value)
{
    WriteNumber(value);
}

void PresetArchiveWriter::U64(std::uint64_t& value)
{
    WriteNumber(value);
}

void PresetArchiveWriter::Float(float& value)
{
    Separate();
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 8);
    mBuffer.append(text, result.ptr);
}

void PresetArchiveWriter::Text(const std::string& text)
{
    WriteNumber(text.size());
    mBuffer += ' ';
    mBuffer += text;
}

} // namespace Corvane::JuceCorvaneLib

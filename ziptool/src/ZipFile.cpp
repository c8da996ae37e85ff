#include "ziptool/src/ZipFile.h"

#include "basictools/AtomicFile.h"
#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <array>
#include <ctime>
#include <filesystem>
#include <istream>
#include <iterator>
#include <limits>
#include <ostream>
#include <system_error>

namespace Corvane
{

namespace
{

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralHeaderSignature = 0x02014B50;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::uint64_t kLocalHeaderSize = 30;
constexpr std::uint64_t kCentralHeaderSize = 46;

const char* SourceFile()
{
    return SL_SOURCE_FILE;
}

[[noreturn]] void Throw(const std::string& message, int line)
{
    throw CException(message, SourceFile(), line);
}

std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

void Put16(std::ostream& out, std::uint16_t value)
{
    const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ostream& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

// Little-endian reads at absolute positions. A short read leaves `good` false and gives zeros.
class Source
{
public:
    explicit Source(std::istream& in) : m_in(in)
    {
        m_in.clear();
        m_in.seekg(0, std::ios::end);
        const std::streamoff end = m_in.tellg();
        m_size = end < 0 ? 0 : static_cast<std::uint64_t>(end);
    }

    std::uint64_t Size() const { return m_size; }
    bool Good() const { return m_good; }

    void Seek(std::uint64_t position)
    {
        m_in.clear();
        m_good = position <= m_size;
        m_in.seekg(static_cast<std::streamoff>(position));
    }

    std::string Bytes(std::uint64_t count)
    {
        std::string bytes;
        if (!m_good || count > m_size)
        {
            m_good = false;
            return bytes;
        }
        bytes.resize(static_cast<std::size_t>(count));
        m_in.read(bytes.data(), static_cast<std::streamsize>(count));
        if (static_cast<std::uint64_t>(m_in.gcount()) != count)
        {
            m_good = false;
            bytes.assign(bytes.size(), '\0');
        }
        return bytes;
    }

    std::uint16_t U16()
    {
        const std::string b = Bytes(2);
        return static_cast<std::uint16_t>(Byte(b, 0) | Byte(b, 1) << 8);
    }

    std::uint32_t U32()
    {
        const std::string b = Bytes(4);
        return Byte(b, 0) | Byte(b, 1) << 8 | Byte(b, 2) << 16 | Byte(b, 3) << 24;
    }

private:
    static std::uint32_t Byte(const std::string& b, std::size_t i)
    {
        return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
    }

    std::istream& m_in;
    std::uint64_t m_size = 0;
    bool m_good = true;
};

void RequireGood(const Source& source, int line)
{
    if (!source.Good())
    {
        Throw("incorrect file format, unexpected end of zip file", line);
    }
}

std::string EntryRefused(const std::string& name, const std::string& reason)
{
    return "Zip entry \"" + name + "\" refused: " + reason;
}

bool IsLinkEntry(const ZipFile::DirectoryEntry& entry)
{
    constexpr std::uint32_t kTypeMask = 0170000;
    constexpr std::uint32_t kSymbolicLink = 0120000;
    constexpr unsigned kUnixHost = 3;
    return (entry.versionMadeBy >> 8) == kUnixHost &&
           ((entry.externalAttributes >> 16) & kTypeMask) == kSymbolicLink;
}

// The name's folder components, or a refusal when the name could leave the target folder.
std::vector<std::string> ConfinedComponents(const std::string& name)
{
    if (name.empty())
    {
        Throw(EntryRefused(name, "empty name"), __LINE__);
    }
    if (name.find('\0') != std::string::npos)
    {
        Throw(EntryRefused(name, "its name holds a NUL character"), __LINE__);
    }
    if (name.front() == '/')
    {
        Throw(EntryRefused(name, "absolute names are not extracted"), __LINE__);
    }
    std::vector<std::string> components;
    std::size_t start = 0;
    while (start <= name.size())
    {
        std::size_t slash = name.find('/', start);
        if (slash == std::string::npos)
        {
            slash = name.size();
        }
        const std::string component = name.substr(start, slash - start);
        if (component == "..")
        {
            Throw(EntryRefused(name, "a \"..\" component would leave the target folder"), __LINE__);
        }
        if (!component.empty() && component != ".")
        {
            components.push_back(component);
        }
        start = slash + 1;
    }
    if (components.empty())
    {
        Throw(EntryRefused(name, "it names the target folder itself"), __LINE__);
    }
    return components;
}

// Refuses a path that passes through a link or a non-folder already present below the root.
void CheckExistingPath(const std::string& name, const std::filesystem::path& root,
                       const std::vector<std::string>& components, bool lastIsFolder)
{
    std::filesystem::path current = root;
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        current /= components[i];
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
        if (status.type() == std::filesystem::file_type::not_found)
        {
            return;
        }
        if (std::filesystem::is_symlink(status))
        {
            Throw(EntryRefused(name, "\"" + current.string() + "\" is a link"), __LINE__);
        }
        const bool mustBeFolder = i + 1 < components.size() || lastIsFolder;
        if (mustBeFolder != std::filesystem::is_directory(status))
        {
            Throw(EntryRefused(name, "\"" + current.string() + "\" is in the way"), __LINE__);
        }
    }
}

} // namespace

ZipFile::ZipFile() = default;

std::uint32_t ZipFile::Crc32(const std::string& data)
{
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data)
    {
        crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

bool ZipFile::AddFile(const std::string& name, std::istream& data)
{
    if (datas.count(name) != 0)
    {
        WriteLog("common", ELogLevel::Warning, "This file ", name, " is already in the ZipFile");
        return false;
    }

    data.clear();
    data.seekg(0, std::ios::beg);
    std::string content{std::istreambuf_iterator<char>(data), std::istreambuf_iterator<char>()};
    constexpr std::uint64_t kLimit = std::numeric_limits<std::uint32_t>::max();
    if (content.size() > kLimit || name.size() > std::numeric_limits<std::uint16_t>::max() ||
        directory.size() >= std::numeric_limits<std::uint16_t>::max())
    {
        WriteLog("common", ELogLevel::Error, "This file ", name, " does not fit into a zip archive");
        return false;
    }
    const std::uint32_t crc = Crc32(content);
    const std::uint32_t length = static_cast<std::uint32_t>(content.size());
    datas.emplace(name, std::move(content));

    std::uint64_t offset = 0;
    for (const DirectoryEntry& entry : directory)
    {
        const auto found = datas.find(entry.name);
        if (found == datas.end())
        {
            WriteLog("common", ELogLevel::Warning, "This file ", entry.name,
                     " is in the directories entry but not in the data map");
            return false;
        }
        offset += kLocalHeaderSize + entry.name.size() + found->second.size();
    }
    if (offset > kLimit)
    {
        datas.erase(name);
        WriteLog("common", ELogLevel::Error, "This file ", name, " does not fit into a zip archive");
        return false;
    }

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DirectoryEntry entry;
    entry.lastModificationTime =
        static_cast<std::uint16_t>(local.tm_hour * 2048 + local.tm_min * 32 + local.tm_sec / 2);
    entry.lastModificationDate = static_cast<std::uint16_t>((local.tm_year + 1900 - 1980) * 512 +
                                                            (local.tm_mon + 1) * 32 + local.tm_mday);
    entry.crc32 = crc;
    entry.compressedSize = length;
    entry.uncompressedSize = length;
    entry.localHeaderOffset = static_cast<std::uint32_t>(offset);
    entry.name = name;
    directory.push_back(std::move(entry));
    return true;
}

std::ostream& operator<<(std::ostream& out, const ZipFile& zip)
{
    for (const ZipFile::DirectoryEntry& entry : zip.directory)
    {
        const auto data = zip.datas.find(entry.name);
        if (data == zip.datas.end())
        {
            const std::string message = "ZipFile is corrupted, a directory entry does not exist in datas";
            WriteLog("common", ELogLevel::Error, message);
            Throw(message, __LINE__);
        }
        Put32(out, kLocalHeaderSignature);
        Put16(out, entry.versionNeeded);
        Put16(out, entry.flags);
        Put16(out, entry.compressionMethod);
        Put16(out, entry.lastModificationTime);
        Put16(out, entry.lastModificationDate);
        Put32(out, entry.crc32);
        Put32(out, entry.compressedSize);
        Put32(out, entry.uncompressedSize);
        Put16(out, static_cast<std::uint16_t>(entry.name.size()));
        Put16(out, 0);
        out.write(entry.name.data(), static_cast<std::streamsize>(entry.name.size()));
        out.write(data->second.data(), static_cast<std::streamsize>(data->second.size()));
    }

    const std::streamoff centralStart = out.tellp();
    for (const ZipFile::DirectoryEntry& entry : zip.directory)
    {
        Put32(out, kCentralHeaderSignature);
        Put16(out, entry.versionMadeBy);
        Put16(out, entry.versionNeeded);
        Put16(out, entry.flags);
        Put16(out, entry.compressionMethod);
        Put16(out, entry.lastModificationTime);
        Put16(out, entry.lastModificationDate);
        Put32(out, entry.crc32);
        Put32(out, entry.compressedSize);
        Put32(out, entry.uncompressedSize);
        Put16(out, static_cast<std::uint16_t>(entry.name.size()));
        Put16(out, static_cast<std::uint16_t>(entry.extraField.size()));
        Put16(out, static_cast<std::uint16_t>(entry.comment.size()));
        Put16(out, entry.diskNumberStart);
        Put16(out, entry.internalAttributes);
        Put32(out, entry.externalAttributes);
        Put32(out, entry.localHeaderOffset);
        out << entry.name << entry.extraField << entry.comment;
    }
    const std::streamoff centralEnd = out.tellp();

    const auto count = static_cast<std::uint16_t>(zip.directory.size());
    Put32(out, kEndRecordSignature);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, count);
    Put16(out, count);
    Put32(out, static_cast<std::uint32_t>(centralEnd - centralStart));
    Put32(out, static_cast<std::uint32_t>(centralStart));
    Put16(out, 0);
    return out;
}

ZipFile& ZipFile::Read(std::istream& in)
{
    Source source(in);
    source.Seek(0);
    if (source.U32() != kLocalHeaderSignature)
    {
        WriteLog("common", ELogLevel::Warning, "there is no data in this zip, or it is corrupted");
        return *this;
    }

    // The local headers, walked from the start, lead to the central directory.
    std::uint64_t position = 0;
    std::uint32_t signature = kLocalHeaderSignature;
    while (signature == kLocalHeaderSignature)
    {
        source.Seek(position + 18);
        const std::uint32_t compressedSize = source.U32();
        source.Seek(position + 26);
        const std::uint16_t nameLength = source.U16();
        const std::uint16_t extraLength = source.U16();
        position += kLocalHeaderSize + nameLength + extraLength + compressedSize;
        source.Seek(position);
        signature = source.U32();
    }
    const std::uint64_t centralPosition = position;

    while (signature == kCentralHeaderSignature)
    {
        source.Seek(position + 28);
        const std::uint16_t nameLength = source.U16();
        const std::uint16_t extraLength = source.U16();
        const std::uint16_t commentLength = source.U16();
        position += kCentralHeaderSize + nameLength + extraLength + commentLength;
        source.Seek(position);
        signature = source.U32();
    }
    if (signature != kEndRecordSignature)
    {
        Throw("incorrect file format, signature of end dir central in zip file is " +
                  std::to_string(signature),
              __LINE__);
    }

    const std::uint16_t thisDisk = source.U16();
    const std::uint16_t centralDisk = source.U16();
    if (thisDisk != 0 || centralDisk != 0)
    {
        Throw("We dont support more than one disk, this disk id is " + std::to_string(thisDisk) +
                  "the central dir records start on disk " + std::to_string(centralDisk),
              __LINE__);
    }
    const std::uint16_t entriesOnDisk = source.U16();
    const std::uint16_t totalEntries = source.U16();
    if (entriesOnDisk != totalEntries)
    {
        Throw("We dont support more than one disk, this disk id is ", __LINE__);
    }
    source.U32(); // size of the central directory, not needed
    const std::uint32_t centralOffset = source.U32();
    RequireGood(source, __LINE__);
    if (centralOffset != centralPosition)
    {
        WriteLog("common", ELogLevel::Error,
                 "the position of the central directory computed by parsing the "
                 "file and the one using the end central dir are different");
    }

    source.Seek(centralPosition);
    for (std::uint16_t i = 0; i < entriesOnDisk; ++i)
    {
        signature = source.U32();
        if (signature != kCentralHeaderSignature)
        {
            Throw("incorrect file format, signature of dir central in zip file is " +
                      std::to_string(signature),
                  __LINE__);
        }
        DirectoryEntry entry;
        entry.versionMadeBy = source.U16();
        entry.versionNeeded = source.U16();
        entry.flags = source.U16();
        entry.compressionMethod = source.U16();
        entry.lastModificationTime = source.U16();
        entry.lastModificationDate = source.U16();
        entry.crc32 = source.U32();
        entry.compressedSize = source.U32();
        entry.uncompressedSize = source.U32();
        const std::uint16_t nameLength = source.U16();
        const std::uint16_t extraLength = source.U16();
        const std::uint16_t commentLength = source.U16();
        entry.diskNumberStart = source.U16();
        entry.internalAttributes = source.U16();
        entry.externalAttributes = source.U32();
        entry.localHeaderOffset = source.U32();
        entry.name = source.Bytes(nameLength);
        entry.extraField = source.Bytes(extraLength);
        entry.comment = source.Bytes(commentLength);
        RequireGood(source, __LINE__);
        directory.push_back(std::move(entry));
    }

    for (const DirectoryEntry& entry : directory)
    {
        source.Seek(entry.localHeaderOffset);
        signature = source.U32();
        if (signature != kLocalHeaderSignature)
        {
            Throw("incorrect file format, signature of local header in zip file is " +
                      std::to_string(signature),
                  __LINE__);
        }
        source.U16(); // version needed
        source.U16(); // flags
        const std::uint16_t method = source.U16();
        source.U16(); // time
        source.U16(); // date
        const std::uint32_t crc = source.U32();
        const std::uint32_t compressedSize = source.U32();
        const std::uint32_t uncompressedSize = source.U32();
        const std::uint16_t nameLength = source.U16();
        const std::uint16_t extraLength = source.U16();
        const std::string name = source.Bytes(nameLength);
        source.Bytes(extraLength);
        RequireGood(source, __LINE__);
        if (crc != entry.crc32 || compressedSize != entry.compressedSize ||
            uncompressedSize != entry.uncompressedSize || method != entry.compressionMethod ||
            name != entry.name)
        {
            std::string message = "incorrect local header always <local value>[<directory value>]\n";
            message.append(284, ' ');
            message += "crc32, compressedsize, uncompressed, compressmethod, filename \n";
            message += std::to_string(crc) + "[" + std::to_string(entry.crc32) + "]\n";
            message += std::to_string(compressedSize) + "[" + std::to_string(entry.compressedSize) + "]\n";
            message +=
                std::to_string(uncompressedSize) + "[" + std::to_string(entry.uncompressedSize) + "]\n";
            message += std::to_string(method) + "[" + std::to_string(entry.compressionMethod) + "]\n";
            message += name + "[" + entry.name + "]\n";
            Throw(message, __LINE__);
        }
        std::string data = source.Bytes(compressedSize);
        if (!source.Good())
        {
            Throw("incorrect file format, the data of " + entry.name + " runs past the end of the zip file",
                  __LINE__);
        }
        datas.emplace(entry.name, std::move(data));
    }
    return *this;
}

void ZipFile::ExtractTo(const std::string& folder) const
{
    const std::filesystem::path root(folder);
    std::vector<std::vector<std::string>> paths;
    for (const DirectoryEntry& entry : directory)
    {
        const std::vector<std::string> components = ConfinedComponents(entry.name);
        if (IsLinkEntry(entry))
        {
            Throw(EntryRefused(entry.name, "links are not extracted"), __LINE__);
        }
        if ((entry.flags & 1u) != 0)
        {
            Throw(EntryRefused(entry.name, "it is encrypted"), __LINE__);
        }
        if (entry.compressionMethod != 0)
        {
            Throw(EntryRefused(entry.name, "it is compressed (method " +
                                               std::to_string(entry.compressionMethod) +
                                               "); only stored entries are extracted"),
                  __LINE__);
        }
        const auto data = datas.find(entry.name);
        if (data == datas.end() || data->second.size() != entry.uncompressedSize ||
            Crc32(data->second) != entry.crc32)
        {
            Throw(EntryRefused(entry.name, "its data is damaged (size or CRC-32 differs)"), __LINE__);
        }
        CheckExistingPath(entry.name, root, components, entry.name.back() == '/');
        paths.push_back(components);
    }

    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error)
    {
        Throw("Cannot create the folder " + folder + ": " + error.message(), __LINE__);
    }
    for (std::size_t i = 0; i < directory.size(); ++i)
    {
        const DirectoryEntry& entry = directory[i];
        const bool isFolder = entry.name.back() == '/';
        const std::vector<std::string>& components = paths[i];
        std::filesystem::path current = root;
        const std::size_t folders = isFolder ? components.size() : components.size() - 1;
        for (std::size_t c = 0; c < folders; ++c)
        {
            current /= components[c];
            std::filesystem::create_directory(current, error);
            if (error)
            {
                Throw("Cannot create the folder " + current.string() + ": " + error.message(), __LINE__);
            }
        }
        if (!isFolder)
        {
            current /= components.back();
            if (!WriteFileAtomically(current.string(), datas.find(entry.name)->second))
            {
                Throw("Cannot write the file " + current.string(), __LINE__);
            }
        }
    }
}

} // namespace Corvane

#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace Corvane
{

// An in-memory ZIP archive as the preset banks use it: entries are kept exactly as stored
// (nothing is compressed or decompressed), new entries are stored uncompressed, one disk,
// 32-bit sizes. Written with operator<<, read with Read, unpacked into a folder with ExtractTo.
class ZipFile
{
public:
    // One central directory record.
    struct DirectoryEntry
    {
        std::uint16_t versionMadeBy = 0;
        std::uint16_t versionNeeded = 0;
        std::uint16_t flags = 0;
        std::uint16_t compressionMethod = 0;
        std::uint16_t lastModificationTime = 0;
        std::uint16_t lastModificationDate = 0;
        std::uint32_t crc32 = 0;
        std::uint32_t compressedSize = 0;
        std::uint32_t uncompressedSize = 0;
        std::uint16_t diskNumberStart = 0;
        std::uint16_t internalAttributes = 0;
        std::uint32_t externalAttributes = 0;
        std::uint32_t localHeaderOffset = 0;
        std::string name;
        std::string extraField;
        std::string comment;
    };

    ZipFile();

    // Adds a stored entry with the whole content of `data`; false for a name already present,
    // an inconsistent directory, or an entry the 32-bit format cannot hold.
    bool AddFile(const std::string& name, std::istream& data);

    // Reads an archive from the start of the stream into this (empty) object. A stream that does
    // not start with a local header leaves it empty; structural faults throw CException.
    ZipFile& Read(std::istream& in);

    // Writes every entry below `folder` (created when missing). Entries whose names are absolute,
    // hold a ".." component or a NUL, entries that are links, compressed, encrypted or damaged
    // are refused with a CException before anything is written; so are names that would pass
    // through a link already present below the folder. Files are replaced atomically.
    void ExtractTo(const std::string& folder) const;

    // Standard ZIP CRC-32 (reflected 0x04C11DB7).
    static std::uint32_t Crc32(const std::string& data);

    std::map<std::string, std::string> datas;
    std::vector<DirectoryEntry> directory;
};

// Writes the whole archive at the stream's position; offsets are stream positions, so the archive
// must start at position 0. Throws CException when a directory entry has no data.
std::ostream& operator<<(std::ostream& out, const ZipFile& zip);

} // namespace Corvane

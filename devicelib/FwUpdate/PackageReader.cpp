#include "devicelib/FwUpdate/PackageReader.h"

#include "devicelib/FwUpdate/UpdateResult.h"
#include "logging/Log.h"

#include <Poco/Exception.h>
#include <Poco/Zip/Decompress.h>
#include <Poco/Zip/ZipArchive.h>
#include <Poco/Zip/ZipCommon.h>
#include <boost/property_tree/json_parser.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using boost::property_tree::ptree;

namespace Corvane::FwUpdate
{
namespace
{
constexpr const char* ReadCategory = "update.readinfo";

int32_t MethodFromText(const std::string& text)
{
    if (text == "dfu")
        return Dfu;
    if (text == "collage" || text == "bulk")
        return Bulk;
    if (text == "rkupdate")
        return RkUpdate;
    return UnknownMethod;
}

uint32_t Read32(const std::string& data, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(data[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(data[at + 3])) << 24;
}

uint16_t Read16(const std::string& data, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(data[at]) |
                                 static_cast<unsigned char>(data[at + 1]) << 8);
}

// Names of the central directory entries that a Unix archiver marked as symbolic links; the
// ZIP library does not tell them apart from files.
std::set<std::string> LinkEntries(std::istream& in)
{
    in.clear();
    in.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(in.tellg());
    const size_t tail = std::min<size_t>(size, 65557);
    std::string end(tail, '\0');
    in.seekg(static_cast<std::streamoff>(size - tail));
    in.read(end.data(), static_cast<std::streamsize>(tail));
    size_t record = std::string::npos;
    for (size_t at = tail >= 22 ? tail - 22 + 1 : 0; at-- > 0;)
        if (Read32(end, at) == 0x06054b50)
        {
            record = at;
            break;
        }
    if (record == std::string::npos)
        throw std::runtime_error("no central directory in the archive");
    const uint32_t directorySize = Read32(end, record + 12);
    const uint32_t directoryOffset = Read32(end, record + 16);
    if (static_cast<uint64_t>(directoryOffset) + directorySize > size)
        throw std::runtime_error("central directory outside the archive");
    std::string directory(directorySize, '\0');
    in.seekg(directoryOffset);
    in.read(directory.data(), directorySize);
    std::set<std::string> links;
    for (size_t at = 0; at + 46 <= directory.size() && Read32(directory, at) == 0x02014b50;)
    {
        const uint16_t madeBy = Read16(directory, at + 4);
        const uint16_t nameLength = Read16(directory, at + 28);
        const size_t next = at + 46 + nameLength + Read16(directory, at + 30) + Read16(directory, at + 32);
        if (at + 46 + nameLength > directory.size())
            throw std::runtime_error("damaged central directory");
        const uint32_t mode = Read32(directory, at + 38) >> 16;
        if ((madeBy >> 8) == 3 && (mode & S_IFMT) == S_IFLNK)
            links.insert(directory.substr(at + 46, nameLength));
        at = next;
    }
    in.clear();
    in.seekg(0);
    return links;
}

// Entry names come from outside: only plain relative names below the extraction folder may
// be unpacked.
bool IsSafeName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos)
        return false;
    if (name.front() == '/' || (name.size() > 1 && name[1] == ':'))
        return false;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..")
            return false;
    return true;
}

// Removes a folder this reader made; only one lying directly in the temporary directory.
void RemoveExtractionFolder(const std::string& folder)
{
    std::error_code error;
    const fs::path path(folder);
    if (folder.empty())
        return;
    const fs::path tempDir = fs::temp_directory_path(error);
    if (error || !fs::equivalent(path.parent_path(), tempDir, error))
        return;
    fs::remove_all(path, error);
}

int32_t ParseJsonText(int productId, const std::string& text, PackageInfo& info)
{
    ptree tree;
    try
    {
        std::istringstream in(text);
        boost::property_tree::read_json(in, tree);
    }
    catch (const boost::property_tree::json_parser_error& error)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Invalid JSON: ", error.what());
        return InvalidDescriptionFile;
    }
    return FillPackageInfoFromJson(productId, tree, info);
}

int32_t ReadFolderPackage(int productId, PackageInfo& info, const std::string& path)
{
    info.folder = path;
    const fs::path description = fs::path(path) / "info.json";
    if (!fs::exists(description))
    {
        WriteLog(ReadCategory, ELogLevel::Error, "info.json not found in directory: ", path);
        return DescriptionFileNotFound;
    }
    std::ifstream in(description, std::ios::binary);
    if (!in)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Cannot open info.json file: ", description.string());
        return FailedToOpenDescriptionFile;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJsonText(productId, text.str(), info);
}

int32_t ReadZipPackage(int productId, PackageInfo& info, const std::string& path, const fs::path& tempDir)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Cannot open firmware file: ", path);
        return FailedToOpenPackageFile;
    }
    const std::set<std::string> links = LinkEntries(in);
    const Poco::Zip::ZipArchive archive(in);
    uint64_t need = 0;
    bool hasDescription = false;
    for (auto entry = archive.fileInfoBegin(); entry != archive.fileInfoEnd(); ++entry)
    {
        if (!IsSafeName(entry->second.getFileName()) || links.count(entry->second.getFileName()) != 0)
            throw std::runtime_error("archive entry refused: " + entry->second.getFileName());
        need += entry->second.getUncompressedSize();
        hasDescription = hasDescription || entry->second.getFileName() == "info.json";
    }
    // The library unpacks by the local headers' names, which need not match the directory's.
    for (auto header = archive.headerBegin(); header != archive.headerEnd(); ++header)
        if (!IsSafeName(header->second.getFileName()) || links.count(header->second.getFileName()) != 0)
            throw std::runtime_error("archive entry refused: " + header->second.getFileName());
    const uint64_t available = fs::space(tempDir).available;
    if (need > available)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Not enough space on disk to unzip file. (Required=", need,
                 " ; Available=", available, ")");
        return NotEnoughSpace;
    }

    // mkdtemp makes the folder atomically and private to this user: nobody can prepare it.
    std::string model = (tempDir / "fw-XXXXXX").string();
    if (mkdtemp(model.data()) == nullptr)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "The temporary directory to extract the FW cannot be used: ",
                 std::error_code(errno, std::generic_category()).message());
        return InvalidDestinationDirectory;
    }
    info.folder = model;
    info.folderIsTemporary = true;

    in.clear();
    in.seekg(0);
    Poco::Zip::Decompress unpack(in, Poco::Path(info.folder + "/"), false, false);
    unpack.decompressAllFiles();

    if (!hasDescription)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Cannot read package header.");
        return InvalidPackageFile;
    }
    std::ifstream description(fs::path(info.folder) / "info.json", std::ios::binary);
    if (!description)
        throw std::runtime_error("info.json could not be unpacked");
    std::ostringstream text;
    text << description.rdbuf();
    return ParseJsonText(productId, text.str(), info);
}

int32_t ReadPackageSteps(int productId, PackageInfo& info, const std::string& path, const fs::path& tempDir)
{
    if (!fs::exists(path))
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Firmware file/directory not found: ", path);
        return PackagePathNotFound;
    }
    const int32_t result = fs::is_directory(path) ? ReadFolderPackage(productId, info, path)
                                                  : ReadZipPackage(productId, info, path, tempDir);
    if (result != UpdateOk)
        return result;
    for (const PackageImage& image : info.images)
        if (!fs::exists(fs::path(info.folder) / image.fileName))
        {
            WriteLog(ReadCategory, ELogLevel::Error, "Missing update image file: ", image.fileName);
            return MalformedPackage;
        }
    return UpdateOk;
}
} // namespace

int ParseProductId(const std::string& text)
{
    if (text.compare(0, 2, "0x") == 0)
        return std::stoi(text.substr(2), nullptr, 16);
    return std::stoi(text);
}

int32_t FillPackageInfoFromJson(int productId, const ptree& tree, PackageInfo& info)
{
    if (auto version = tree.get_optional<std::string>("version_number"))
        info.version = *version;

    int packageProductId = -1;
    if (auto text = tree.get_optional<std::string>("productid"))
    {
        packageProductId = ParseProductId(*text);
        info.productId = static_cast<uint16_t>(packageProductId);
    }
    else if (productId == 536 || productId == 1030 || productId == 1537)
        packageProductId = productId;

    auto method = tree.get_optional<std::string>("method");
    info.method = method ? MethodFromText(*method) : Dfu;

    for (const auto& element : tree.get_child("images"))
    {
        const ptree& node = element.second;
        PackageImage image;
        if (auto text = node.get_optional<std::string>("productid"))
        {
            int imageProductId = ParseProductId(*text);
            if (imageProductId == -1)
                imageProductId = packageProductId;
            if (imageProductId == -1)
            {
                WriteLog("usb", ELogLevel::Error,
                         "Invalid info.json in firmware package. Image productid unknown.");
                return InvalidDescriptionFile;
            }
            if (imageProductId != productId)
                continue;
            info.productId = static_cast<uint16_t>(productId);
        }
        for (const auto& member : node)
        {
            if (member.first == "image_num")
                image.imageNumber = member.second.get_value<int32_t>();
            else if (member.first == "file_name")
                image.fileName = member.second.get_value<std::string>();
            else if (member.first == "offset")
                image.offset = member.second.get_value<int64_t>();
            else
                image.extras.emplace(member.first, member.second);
        }
        image.method = info.method;
        if (auto text = node.get_optional<std::string>("method"))
        {
            const int32_t imageMethod = MethodFromText(*text);
            if (imageMethod == UnknownMethod)
                WriteLog("usb", ELogLevel::Warning, "FillPackageInfoFromJson: image ", image.fileName,
                         " contains unknown method ", *text, ". Fallback to global package method.");
            else
                image.method = imageMethod;
        }
        if (auto text = node.get_optional<std::string>("kind"))
        {
            static const std::pair<const char*, ImageKind> kinds[] = {
                {"OS", OS}, {"OSv2", OSv2}, {"SW", SW}, {"FW", FW}};
            const auto found = std::find_if(std::begin(kinds), std::end(kinds),
                                            [&](const auto& kind) { return *text == kind.first; });
            if (found == std::end(kinds))
                WriteLog("usb", ELogLevel::Warning, "No known update kind could be found in the json.");
            else
                image.kind = found->second;
        }
        if (!image.fileName.empty() && image.imageNumber != -1)
            info.images.push_back(std::move(image));
    }
    if (info.images.empty())
    {
        WriteLog(ReadCategory, ELogLevel::Error,
                 "There is not images that match the device PID in the FW file.");
        return InvalidDescriptionFile;
    }
    std::stable_sort(info.images.begin(), info.images.end(),
                     [](const PackageImage& a, const PackageImage& b)
                     { return a.imageNumber < b.imageNumber; });
    WriteLog(ReadCategory, ELogLevel::Notice, "Unzip and load images OK.");
    return UpdateOk;
}

int32_t ParsePackageDescription(int productId, const std::string& json, PackageInfo& info)
{
    return ParseJsonText(productId, json, info);
}

int32_t ReadPackage(int productId, PackageInfo& info, const std::string& path)
{
    fs::path tempDir;
    try
    {
        tempDir = fs::temp_directory_path();
    }
    catch (const fs::filesystem_error& error)
    {
        WriteLog(ReadCategory, ELogLevel::Error,
                 "The temporary directory to extract the FW cannot be used: ", error.code().message());
        return InvalidDestinationDirectory;
    }
    int32_t result = GenericReadPackageError;
    try
    {
        result = ReadPackageSteps(productId, info, path, tempDir);
    }
    catch (const Poco::Exception& error)
    {
        WriteLog(ReadCategory, ELogLevel::Error,
                 "Package reading, exception occurred: ", error.displayText());
        result = GenericReadPackageError;
    }
    catch (const std::exception& error)
    {
        WriteLog(ReadCategory, ELogLevel::Error, "Package reading, exception occurred: ", error.what());
        result = GenericReadPackageError;
    }
    // A failed read leaves nothing behind of what it unpacked.
    if (result != UpdateOk && info.folderIsTemporary)
    {
        RemoveExtractionFolder(info.folder);
        info.folderIsTemporary = false;
    }
    return result;
}

} // namespace Corvane::FwUpdate

#include "UpdateManager/src/ConfirmFile.h"

#include "UpdateManager/src/FileChecks.h"
#include "UpdateManager/src/Installer.h"
#include "basictools/AtomicFile.h"
#include "logging/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvane::UpdateManager
{
namespace
{
std::string OwnExtension(const std::string& file)
{
    const std::string name = std::filesystem::path(file).filename().string();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}
} // namespace

std::string ConfirmPathFor(const std::string& path)
{
    return path + ".confirm";
}

bool WriteConfirmFile(const Installer& installer, const std::string& checksum, const std::string& extension,
                      const std::string& file)
{
    const std::string path = file.empty() ? installer.installerFile : file;
    nlohmann::ordered_json object;
    object["size"] = std::to_string(GetFileSize(path));
    object["checksum"] = checksum.empty() ? ComputeFileMd5(path) : checksum;
    object["extension"] = extension.empty() ? OwnExtension(path) : extension;
    if (WriteFileAtomically(ConfirmPathFor(path), object.dump(4) + "\n"))
        return true;
    WriteLog("update_manager", ELogLevel::Error, "cannot open file ", ConfirmPathFor(path));
    return false;
}

bool IsDownloadConfirmed(const std::string& file, const std::string& confirmFile)
{
    const std::uint64_t size = GetFileSize(file);
    std::uint64_t confirmed = 0;
    std::ifstream in(confirmFile, std::ios::binary);
    if (!in)
    {
        WriteLog("update_manager", ELogLevel::Error, "Error reading confirm file ", confirmFile);
    }
    else
    {
        try
        {
            const auto object = nlohmann::json::parse(in);
            const auto it = object.find("size");
            if (it != object.end() && it->is_number_unsigned())
                confirmed = it->get<std::uint64_t>();
            else if (it != object.end() && it->is_string())
            {
                const std::string text = it->get<std::string>();
                if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
                    text.size() < 20)
                    confirmed = std::stoull(text);
            }
        }
        catch (const std::exception& e)
        {
            WriteLog("update_manager", ELogLevel::Error, "Error reading confirm file " + confirmFile + "(",
                     std::string(e.what()) + ")");
        }
    }
    if (size == 0 || size != confirmed)
    {
        std::error_code ec;
        std::filesystem::remove(confirmFile, ec);
        if (ec)
            WriteLog("update_manager", ELogLevel::Error, "Failed to remove " + confirmFile + "(",
                     ec.message() + ")");
    }
    return size != 0 && size == confirmed;
}

std::string GetInstallerExtension(const std::string& file)
{
    std::ifstream in(ConfirmPathFor(file), std::ios::binary);
    if (in)
    {
        try
        {
            const auto object = nlohmann::json::parse(in);
            const auto it = object.find("extension");
            if (it != object.end() && it->is_string() && !it->get<std::string>().empty())
                return it->get<std::string>();
        }
        catch (const std::exception&)
        {
        }
    }
    return OwnExtension(file);
}

} // namespace Corvane::UpdateManager

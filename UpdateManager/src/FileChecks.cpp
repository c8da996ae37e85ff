#include "UpdateManager/src/FileChecks.h"

#include <Poco/DigestEngine.h>
#include <Poco/MD5Engine.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace Corvane::UpdateManager
{

std::uint64_t GetFileSize(const std::string& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || ec)
        return 0;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : size;
}

std::string ComputeFileMd5(const std::string& path)
{
    std::error_code ec;
    if (!fs::exists(path, ec) || ec)
        return {};
    Poco::MD5Engine engine;
    std::ifstream in(path, std::ios::binary);
    std::array<char, 8192> buffer;
    while (in)
    {
        in.read(buffer.data(), buffer.size());
        if (in.gcount() <= 0)
            break;
        engine.update(buffer.data(), static_cast<unsigned>(in.gcount()));
    }
    return Poco::DigestEngine::digestToHex(engine.digest());
}

} // namespace Corvane::UpdateManager

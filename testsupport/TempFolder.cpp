#include "testsupport/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Corvane::Testing
{

namespace
{
const char* const kRootVariable = "SONICLOOM_ROOT";
}

TempFolder::TempFolder(const std::string& tag, AsRoot asRoot)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder from " + pattern);
    root = pattern;
    if (asRoot == AsRoot::Yes)
    {
        // Kept so that a folder made inside another test root gives that one back.
        if (const char* previous = std::getenv(kRootVariable))
        {
            hadSystemRoot = true;
            previousSystemRoot = previous;
        }
        ::setenv(kRootVariable, root.c_str(), 1);
        isSystemRoot = true;
    }
}

TempFolder::~TempFolder()
{
    if (isSystemRoot)
    {
        if (hadSystemRoot)
            ::setenv(kRootVariable, previousSystemRoot.c_str(), 1);
        else
            ::unsetenv(kRootVariable);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string TempFolder::Path(const std::string& name) const
{
    return (root / name).string();
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const
{
    const std::filesystem::path file = root / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

std::string TempFolder::Read(const std::string& name) const
{
    std::ifstream in(root / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace Corvane::Testing

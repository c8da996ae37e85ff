#pragma once
// Test support: a fresh folder under the system's temporary folder for one test, removed with all
// it holds when the test is done.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace Corvane::Testing
{

class TempFolder
{
public:
    // The tag starts the folder's name, for whoever looks into the temporary folder.
    explicit TempFolder(const std::string& tag = "sl-test")
    {
        std::string pattern = (std::filesystem::temp_directory_path() / (tag + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        path = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes a file in the folder; gives its path.
    std::string File(const std::string& name, const std::string& content) const
    {
        const std::string file = (path / name).string();
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    std::filesystem::path path;
};

} // namespace Corvane::Testing

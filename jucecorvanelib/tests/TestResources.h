#pragma once

// Test helpers of the look-and-feel tests: the tree's resources folder, a fresh temporary
// folder, and the folder where drawing tests leave their images.

#include "basictools/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace Corvane::JuceCorvaneLib::Testing
{

inline std::string SourceResources()
{
    const char* source = std::getenv("SL_SOURCE_DIR");
    return std::string(source != nullptr ? source : ".") + "/resources/";
}

inline void UseTreeResources()
{
    CSingleton<Resources>::getInstance()->AddNewResourcesPath(SourceResources());
}

class TempFolder
{
public:
    explicit TempFolder(const std::string& tag)
    {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("laf-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

inline std::filesystem::path ArtefactFolder()
{
    const char* build = std::getenv("SL_TEST_BINARY_DIR");
    auto folder = std::filesystem::path(build != nullptr ? build : ".") / "test-artefacts" / "lookandfeel";
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace Corvane::JuceCorvaneLib::Testing

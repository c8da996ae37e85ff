#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Points SONICLOOM_ROOT at a fresh folder for the lifetime of a test.
class TempRoot
{
public:
    TempRoot()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ipc-test-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        ::setenv("SONICLOOM_ROOT", path.c_str(), 1);
    }
    ~TempRoot()
    {
        ::unsetenv("SONICLOOM_ROOT");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string RunFolder() const { return path + "/run/"; }

    std::string path;
};

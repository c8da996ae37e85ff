#include "basictools/SystemUtils.h"

#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <unistd.h>

namespace Corvane
{

std::string GetCurrentBinaryPath()
{
    // These helpers live in a shared library, so the image that holds them says nothing about
    // the program; the loader's link to the running executable does.
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
    {
        std::fputs("dladdr failed\n", stderr);
        return std::string();
    }
    std::string path(buffer, static_cast<std::size_t>(length));
    if (path[0] != '/')
    {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            path = resolved;
    }
    bool replaced = false;
    return stlutils::replace_all(path, "/./", "/", replaced);
}

void ReadFileLines(const std::string& path, const std::function<void(const std::string&)>& onLine)
{
    std::ifstream in(path);
    if (!in.is_open())
    {
        WriteLog("internal", ELogLevel::Warning, "Unable to open file: ", path);
        return;
    }
    std::string line;
    while (std::getline(in, line))
        onLine(line);
}

void SetCurrentThreadName(std::string_view name)
{
    // The kernel keeps 15 bytes; cut there, but never inside a UTF-8 sequence.
    constexpr std::size_t maxBytes = 15;
    std::size_t length = name.size();
    if (length > maxBytes)
    {
        length = maxBytes;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    const std::string cut(name.substr(0, length));
    ::pthread_setname_np(::pthread_self(), cut.c_str());
}

bool IsRunningTranslated()
{
    return false;
}

} // namespace Corvane

#include "basictools/DynamicLibrary.h"

#include "basictools/stlutils/PathUtils.h"

#include <cstdio>
#include <dlfcn.h>
#include <iostream>
#include <sys/stat.h>

namespace Corvane
{

namespace
{
// A bundle is a plain folder; its library carries the folder's name: "x.plugin/x.so".
std::string bundleBinary(const std::string& folder)
{
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    struct stat info;
    if (::stat(trimmed.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::string();
    return trimmed + "/" + stlutils::remove_extension(stlutils::get_file_name(trimmed)) + ".so";
}

std::string loaderError()
{
    const char* text = ::dlerror();
    return text != nullptr ? text : std::string();
}

using BundleEntry = bool (*)(void*);
} // namespace

DynamicLibrary::~DynamicLibrary()
{
    Release();
    m_lastError.clear();
}

void DynamicLibrary::Release()
{
    if (m_handle != nullptr)
        ::dlclose(m_handle);
    m_handle = nullptr;
}

bool DynamicLibrary::Load(const char* path, bool asBundle)
{
    // A second load replaces the first; the earlier handle is not leaked.
    Release();
    m_isBundle = asBundle;
    if (path == nullptr)
        return false;
    if (asBundle)
    {
        const std::string binary = bundleBinary(path);
        if (binary.empty())
            return false;
        m_handle = ::dlopen(binary.c_str(), RTLD_LAZY);
        if (m_handle == nullptr)
            ::dlerror(); // bundle failures leave the last error text alone
        return m_handle != nullptr;
    }
    m_handle = ::dlopen(path, RTLD_LAZY);
    if (m_handle == nullptr)
        m_lastError = loaderError();
    return m_handle != nullptr;
}

void* DynamicLibrary::GetFunction(const char* name, bool callBundleEntry)
{
    if (!m_isBundle)
    {
        if (m_handle == nullptr)
            return nullptr;
        ::dlerror();
        void* address = ::dlsym(m_handle, name);
        if (address == nullptr)
            m_lastError = loaderError();
        return address;
    }

    if (callBundleEntry && m_handle != nullptr)
    {
        auto entry = reinterpret_cast<BundleEntry>(::dlsym(m_handle, "bundleEntry"));
        if (entry == nullptr)
        {
            std::cout << "Bundle Entry not found" << std::endl;
        }
        else if (!entry(m_handle))
        {
            std::cout << "FAILED what happened here ??? " << std::endl;
            Release();
            return nullptr;
        }
    }
    if (m_handle == nullptr)
        return nullptr;
    void* address = ::dlsym(m_handle, name);
    if (address == nullptr)
        std::printf("Function not found %s\n", name);
    return address;
}

} // namespace Corvane

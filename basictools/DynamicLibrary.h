#pragma once

#include <string>

namespace Corvane
{

// A shared library (or a bundle: a folder whose library is loaded) opened at run time, with
// lookup of functions by name. Used by the USB and audio-file library bindings and by the
// agent's plug-in loader. Owns the handle and releases it on destruction.
class DynamicLibrary
{
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // A bundle path names a folder; its library is "<folder>/<folder name without extension>.so".
    bool Load(const char* path, bool asBundle = false);
    // With callBundleEntry, a bundle's "bundleEntry" runs first and may refuse the bundle.
    void* GetFunction(const char* name, bool callBundleEntry = false);

    void* GetHandle() const { return m_handle; }
    bool IsBundle() const { return m_isBundle; }
    const std::string& GetLastError() const { return m_lastError; }

private:
    void Release();

    void* m_handle = nullptr;
    bool m_isBundle = false;
    std::string m_lastError;
};

} // namespace Corvane

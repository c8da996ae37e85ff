#include "basictools/Resources.h"

#include "basictools/StandardFolders.h"
#include "basictools/SystemUtils.h"
#include "basictools/stlutils/PathUtils.h"
#include "logging/Log.h"

#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>

namespace Corvane
{

namespace
{
constexpr const char* category = "description";

bool exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

std::string parent(const std::string& path, int times)
{
    std::string result = path;
    for (int i = 0; i < times; ++i)
        result = stlutils::get_parent_folder(result);
    return result;
}

std::string withoutTrailingSeparators(std::string path)
{
    while (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string lastComponent(const std::string& path)
{
    return stlutils::get_file_name(withoutTrailingSeparators(path));
}

std::string binaryStem()
{
    return stlutils::remove_extension(stlutils::get_file_name(GetCurrentBinaryPath()));
}
} // namespace

Resources::Resources()
{
    std::string programData;
    if (GetStandardFolderPath(StandardFolder::kProgramData, programData))
        WriteLog(category, ELogLevel::Info, "[CONF] ProgramData Path : ", programData);
    else
        WriteLog(category, ELogLevel::Error, "[CONF] ProgramData not found - Path : ", programData);
    m_programDataPath = withoutTrailingSeparators(programData);

    const std::string binary = GetCurrentBinaryPath();
    WriteLog(category, ELogLevel::Notice, "[CONF] GetDyLibFullPath filename:", binary);
    if (!binary.empty())
    {
        m_productName = stlutils::remove_extension(stlutils::get_file_name(binary));
        if (m_productName == "Varnexa 3")
            m_productName = "Varnexa 4";
        WriteLog(category, ELogLevel::Notice, "[CONF] productname:", m_productName);
    }
    else
    {
        WriteLog(category, ELogLevel::Notice, "[CONF] DyLibFullPath not found - Path : ", binary);
    }
}

Resources::~Resources() = default;

void Resources::EnsurePaths()
{
    if (m_initialised.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_initialised.load(std::memory_order_relaxed))
    {
        InitPaths();
        m_initialised.store(true, std::memory_order_release);
    }
}

void Resources::InitPaths()
{
    const std::string binary = GetCurrentBinaryPath();

    const std::string binaryFolder = parent(binary, 1) + "/";
    WriteLog(category, ELogLevel::Notice, "[CONF] Get Current Binary Folder absolute path:", binaryFolder);
    m_searchFolders.push_back(binaryFolder);
    m_searchFolders.push_back(binaryFolder + "resources/");

    const std::string bundleFolder = parent(binary, 4) + "/";
    WriteLog(category, ELogLevel::Notice, "[CONF] Get Current Bundle absolute path:", bundleFolder);
    m_searchFolders.push_back(bundleFolder);
    m_searchFolders.push_back(bundleFolder + "resources/");

    const std::string bundleResources = parent(binary, 2) + "/Resources/";
    WriteLog(category, ELogLevel::Notice, "[CONF] Get Current Bundle Resources path:", bundleResources);
    m_searchFolders.push_back(bundleResources);
    m_searchFolders.push_back(bundleResources + "resources/");

    const std::string workingCopy = parent(binary, 6) + "/data/resources/";
    WriteLog(category, ELogLevel::Notice, "[CONF] Get Working copy resources folder:", workingCopy);
    m_searchFolders.push_back(workingCopy);

    m_searchFolders.emplace_back();

    const std::string nearWorkingCopy = parent(binary, 3) + "/data/resources/";
    WriteLog(category, ELogLevel::Notice, "[CONF] Get Working copy resources folder:", nearWorkingCopy);
    m_searchFolders.push_back(nearWorkingCopy);

    const std::string productData = m_programDataPath + "/Corvane/" + m_productName + "/";
    WriteLog(category, ELogLevel::Notice, "[CONF] Get Program Data Product Absolute path:", productData);
    m_searchFolders.push_back(productData);
    m_searchFolders.push_back(productData + "resources/");
}

bool Resources::FindFileInPaths(const std::string& name, std::string& folder, bool warnWhenMissing,
                                const std::string& resourcesFolder,
                                const std::vector<std::string>& searchFolders, bool quiet)
{
    const ELogLevel missingLevel = warnWhenMissing ? ELogLevel::Warning : ELogLevel::Info;
    if (!name.empty() && (name[0] == '~' || name[0] == '/'))
    {
        folder.clear();
        if (exists(name))
            return true;
        if (!quiet)
            WriteLog(category, missingLevel, "[CONF] File not found: ", name);
        return false;
    }

    if (exists(resourcesFolder + name))
    {
        folder = resourcesFolder;
        if (!quiet)
            WriteLog(category, ELogLevel::Info, "[CONF] File found on ", resourcesFolder + name);
        return true;
    }

    std::string tried;
    for (const auto& candidate : searchFolders)
    {
        const std::string full = candidate + name;
        if (exists(full))
        {
            folder = candidate;
            if (!quiet)
                WriteLog(category, ELogLevel::Info, "[CONF] File found on ", full);
            return true;
        }
        tried += full + "\n";
    }
    if (!quiet)
        WriteLog(category, missingLevel, "[CONF] File not found on ", tried);
    return false;
}

bool Resources::GetFilePath(const std::string& name, std::string& path, bool warnWhenMissing, bool quiet)
{
    EnsurePaths();
    std::string folder;
    const bool absolute = !name.empty() && (name[0] == '~' || name[0] == '/');
    if (FindFileInPaths(name, folder, warnWhenMissing, m_resourcesFolder, m_searchFolders, quiet))
    {
        path = folder + name;
        return true;
    }
    if (absolute)
        path.clear();
    return false;
}

void Resources::AddNewResourcesPath(const std::string& folder)
{
    WriteLog(category, ELogLevel::Info, "AddNewResourcesPath : ", folder);
    EnsurePaths();
    if (folder.empty())
        return;
    std::string entry = folder;
    if (entry.back() != '/')
        entry += '/';
    std::lock_guard<std::mutex> lock(m_lock);
    m_searchFolders.erase(std::remove(m_searchFolders.begin(), m_searchFolders.end(), entry),
                          m_searchFolders.end());
    m_searchFolders.insert(m_searchFolders.begin(), entry);
    m_resourcesFolder = entry;
}

void Resources::SetResourcesFolder(const std::string& folder)
{
    m_resourcesFolder = folder;
    if (!m_resourcesFolder.empty() && m_resourcesFolder.back() != '/')
        m_resourcesFolder += '/';
}

std::string Resources::GetResourcesFolder()
{
    if (m_resourcesFolder.empty())
    {
        WriteLog(category, ELogLevel::Error, "Resources Folder not yet defined");
        return std::string();
    }
    return m_resourcesFolder;
}

std::vector<std::string> Resources::GetSearchFolders()
{
    EnsurePaths();
    std::lock_guard<std::mutex> lock(m_lock);
    return m_searchFolders;
}

std::string Resources::GetBinaryRootFolder()
{
    std::string folder = stlutils::get_parent_folder(GetCurrentBinaryPath());
    const std::string bundleTail = "Contents/MacOS";
    if (folder.size() >= bundleTail.size() &&
        folder.compare(folder.size() - bundleTail.size(), bundleTail.size(), bundleTail) == 0)
        folder = parent(folder, 3);
    if (lastComponent(folder) == "data")
        return parent(folder, 1);
    return parent(folder, 2);
}

std::string Resources::GetSharedFolder()
{
    const std::string nearBinary = GetBinaryRootFolder() + "/data/Shared/";
    if (exists(nearBinary))
        return nearBinary;
    const std::string programData = m_programDataPath + "/Corvane/Shared/";
    if (exists(programData))
        return programData;
    throw std::runtime_error("ERROR : unable to find Shared folder");
}

std::string Resources::GetPackImagesFolder()
{
    return GetSharedFolder() + "/images/zj6_images/packs";
}

std::string Resources::FindDynamicLibraryFolder(const std::string& name)
{
    const std::string file = name + ".so";
    const std::string resources = GetResourcesFolder();
    const std::string root = GetBinaryRootFolder();
    std::vector<std::string> candidates;
    candidates.push_back(!resources.empty() ? resources + "../Shared/" + file
                                            : root + "/data/Shared/" + file);
    candidates.push_back(root + "/Shared/" + file);
    candidates.push_back(root + "/../../Shared/" + file);
    candidates.push_back(resources + "../../Shared/" + file);
    candidates.push_back(m_programDataPath + "/Corvane/Shared/" + file);
    for (const auto& candidate : candidates)
    {
        // Only absolute folders: a library planted in the current directory must never be loaded.
        if (candidate.empty() || candidate[0] != '/')
            continue;
        if (exists(candidate))
            return stlutils::get_parent_folder(candidate);
    }
    throw std::runtime_error("ERROR : unable to find " + name + " folder");
}

std::string Resources::GetDynamicLibraryPath(const std::string& name)
{
    return FindDynamicLibraryFolder(name) + "/" + name + ".so";
}

bool Resources::ResolveDataParent(const std::string& path, std::string& folder)
{
    const std::string directory = stlutils::get_parent_folder(path);
    if (lastComponent(directory) == "data")
    {
        folder = stlutils::get_parent_folder(directory);
        return true;
    }
    folder = directory;
    return false;
}

bool Resources::IsJuceLibTestsBinary()
{
    const std::string stem = binaryStem();
    return stem == "jucecorvanelibtests" || stem == "libjucecorvanelibtests";
}

bool Resources::IsWrapperLibTestsBinary()
{
    const std::string stem = binaryStem();
    return stem == "wrapperlibtests" || stem == "libwrapperlibtests";
}

} // namespace Corvane

#pragma once

#include "logging/CSingleton.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane
{

// Process-wide resolver of the product's folders and resource files: finds a resource by name in
// the current resources folder and a list of search folders derived from where the binary lies,
// and locates the shared folder and run-time libraries. Reached through
// CSingleton<Corvane::Resources>::getInstance().
class Resources : public CSingleton<Resources>
{
public:
    Resources();
    ~Resources() override;

    // On success `path` becomes folder + name (just the name for an absolute name).
    bool GetFilePath(const std::string& name, std::string& path, bool warnWhenMissing = true,
                     bool quiet = false);
    bool FindFileInPaths(const std::string& name, std::string& folder, bool warnWhenMissing,
                         const std::string& resourcesFolder, const std::vector<std::string>& searchFolders,
                         bool quiet);

    // The folder becomes the resources folder and the first search folder.
    void AddNewResourcesPath(const std::string& folder);
    void SetResourcesFolder(const std::string& folder);
    std::string GetResourcesFolder();
    // A copy of the search folders (filled on first use).
    std::vector<std::string> GetSearchFolders();

    std::string GetSharedFolder();     // throws std::runtime_error
    std::string GetPackImagesFolder(); // throws std::runtime_error
    std::string GetBinaryRootFolder();
    // Folder holding name + ".so"; throws std::runtime_error when there is none.
    std::string FindDynamicLibraryFolder(const std::string& name);
    std::string GetDynamicLibraryPath(const std::string& name);

    // True when the folder of `path` is named "data"; `folder` gets its parent then, else the folder.
    static bool ResolveDataParent(const std::string& path, std::string& folder);
    static bool IsJuceLibTestsBinary();
    static bool IsWrapperLibTestsBinary();

private:
    void EnsurePaths();
    void InitPaths();

    std::string m_programDataPath;
    std::string m_productName;
    std::vector<std::string> m_searchFolders;
    std::string m_resourcesFolder;
    std::mutex m_lock;
    std::atomic<bool> m_initialised{false};
};

} // namespace Corvane

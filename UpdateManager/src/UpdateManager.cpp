#include "UpdateManager/src/UpdateManager.h"

#include "UpdateManager/src/ConfirmFile.h"
#include "UpdateManager/src/HttpClient.h"
#include "UpdateManager/src/InstallHelper.h"
#include "UpdateManager/src/InstallProcedures.h"
#include "UpdateManager/src/InstallThread.h"
#include "UpdateManager/src/VersionNumbers.h"
#include "UpdateManager/src/scanner/Scanner.h"
#include "basictools/StandardFolders.h"
#include "basictools/SystemUtils.h"
#include "basictools/stlutils/PathUtils.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/CLog.h"
#include "logging/Log.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Corvane::UpdateManager
{
namespace
{
// A description answer larger than this is no description.
constexpr std::size_t kMaxJsonBody = 16 * 1024 * 1024;
std::atomic<std::uint64_t> g_nextManagerId{1};

// A file name taken from a URL, kept inside its folder: no separators, no leading dot, only
// plain characters.
std::string SafeFileName(const std::string& url)
{
    std::string name = url.substr(url.rfind('/') == std::string::npos ? 0 : url.rfind('/') + 1);
    name = name.substr(0, name.find_first_of("?#"));
    for (auto& c : name)
    {
        const bool plain =
            std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-' || c == '+';
        if (!plain)
            c = '_';
    }
    if (!name.empty() && name[0] == '.')
        name[0] = '_';
    return name.empty() ? std::string("download") : name;
}

// The download folder: created private to the user, and refused when it is anybody else's or
// open to others and cannot be closed.
bool EnsurePrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info = {};
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

UpdateManager::UpdateManager(const std::string& scannerDefinitionPath, const std::string& serverAddress,
                             const std::string& platformName, int downloadMode, const Headers& customHeaders)
    : m_serverAddress(serverAddress), m_customHeaders(customHeaders),
      m_scannerDefinitionPath(scannerDefinitionPath), m_platformName(platformName),
      m_downloadMode(downloadMode), m_id(g_nextManagerId++)
{
    // An unknown macro in the definition file leaves the constructor (CException).
    m_scanner = std::make_unique<Scanner>(scannerDefinitionPath, platformName);
    WriteLog("update_manager", ELogLevel::Info, " Initialize UpdateManager");
    // Downloads stay in the user's private cache, never in a shared temporary folder.
    m_temporaryFolder = GetUserCacheFolder() + "downloads";
}

UpdateManager::~UpdateManager()
{
    Terminate();
}

void UpdateManager::Terminate()
{
    WriteLog("update_manager", ELogLevel::Info, " Terminate UpdateManager");
    if (m_installThread)
    {
        // Installers of this manager die with it: the shared thread must not touch them again.
        m_installThread->Forget(m_id);
        m_installThread.reset();
    }
    m_downloadQueue.clear();
}

UpdateManager::ProductTable::iterator UpdateManager::Find(const ProductKey& key)
{
    const auto alias = m_aliases.find(key);
    return m_products.find(alias != m_aliases.end() ? alias->second : key);
}

ProductEntry& UpdateManager::GetProductInfo(const ProductKey& key)
{
    const auto it = Find(key);
    if (it == m_products.end())
        throw std::out_of_range("map::at:  key not found");
    return it->second;
}

ProductEntry& UpdateManager::GetProductInfo(const std::string& sku, const std::string& type)
{
    return GetProductInfo(ProductKey(sku, type, "0"));
}

std::string UpdateManager::DownloadPathFor(const std::string& url) const
{
    return m_temporaryFolder + "/" + SafeFileName(url);
}

// ---- descriptions -------------------------------------------------------------------------

void UpdateManager::GetProductDescriptions(const std::vector<ProductInfo>& products)
{
    const auto started = std::chrono::steady_clock::now();
    WriteLog("update_manager", ELogLevel::Info, " Getting descriptions for all products");
    for (const auto& product : products)
    {
        auto it = m_products.find(product.key);
        if (it == m_products.end())
            it = m_products.emplace(product.key, ProductEntry()).first;
        static_cast<ProductInfo&>(it->second.description) = product;
    }
    if (m_descriptionsEnabled)
    {
        std::map<std::string, std::vector<std::string>> groups;
        for (const auto& product : products)
        {
            if (product.getResources)
                groups[product.key.type].push_back(product.key.id + "," + product.key.revision);
        }
        if (!groups.empty())
            RequestResources(groups, m_platformName);
        if (IsRunningTranslated())
        {
            std::map<std::string, std::vector<std::string>> armGroups;
            for (const auto& product : products)
            {
                if (product.getResources && product.macArmPatchNeeded)
                    armGroups[product.key.type].push_back(product.key.id + "," + product.key.revision);
            }
            if (!armGroups.empty())
                RequestResources(armGroups, "macARM");
        }
    }
    WriteLog("timing", ELogLevel::Info, "ProcessProductInfo: ",
             std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
                 .count(),
             " ms");
}

void UpdateManager::RefreshProductDescription(const ProductInfo& product)
{
    GetProductDescriptions({product});
    const auto it = m_products.find(product.key);
    if (it != m_products.end())
        ComputeLocalData(it, std::next(it));
}

bool UpdateManager::RefreshProductDescription(const ProductKey& requested)
{
    const auto alias = m_aliases.find(requested);
    const ProductKey key = alias != m_aliases.end() ? alias->second : requested;
    ProductInfo record;
    bool found = false;
    if (m_scanner && m_scanner->IsLoaded())
    {
        for (const auto& product : m_scanner->GetProducts())
        {
            if (product.key == key)
            {
                record = m_scanner->FindProduct(key);
                found = true;
                break;
            }
        }
    }
    if (!found)
    {
        const auto stored = m_products.find(key);
        if (stored == m_products.end())
            return false;
        record = stored->second.description;
    }
    // The record form stores and recomputes the product from the fetched description.
    RefreshProductDescription(record);
    return true;
}

void UpdateManager::RequestResources(const std::map<std::string, std::vector<std::string>>& groups,
                                     const std::string& platform)
{
    HttpClient client;
    for (const auto& [type, items] : groups)
    {
        const std::string url = MakeResourcesRequestUrl(m_serverAddress, type, items, platform, "latest") +
                                (IsRunningTranslated() ? "?architecture=ARM" : "?architecture=intel");
        boost::property_tree::ptree tree;
        if (FetchJson(client, url, tree, m_customHeaders))
        {
            const auto resources = tree.get_child_optional("resources");
            if (!resources)
                continue;
            for (const auto& child : *resources)
            {
                const std::string sku = child.second.get<std::string>("product_sku", "");
                const std::string productId = child.second.get<std::string>("product_id", "");
                if (sku.empty() && productId.empty())
                    continue;
                auto it = m_products.find(ProductKey(productId, type, "0"));
                if (it == m_products.end())
                    it = m_products.find(ProductKey(sku, type, "0"));
                if (it == m_products.end())
                {
                    WriteLog("update_manager", ELogLevel::Error,
                             "Server gave an unknown sku/product_id: ", "\n[LOG] ## sku = ", sku,
                             "\n[LOG] ## product_id = ", productId);
                    continue;
                }
                if (!AddResourceServerInfo(it->second.description, child.second))
                    WriteLog("update_manager", ELogLevel::Warning, " Could not get product information for ",
                             it->first.id, ": invalid description data");
            }
        }
        else if (client.GetResult() == ConnectionFailed)
        {
            WriteLog("update_manager", ELogLevel::Error, " Could not connect to resources server.");
            return;
        }
        else
        {
            WriteLog("update_manager", ELogLevel::Error, " Could not get product information for ",
                     stlutils::join(items, ";"), ": invalid response (no response or invalid json format");
        }
    }
}

bool UpdateManager::FetchJson(HttpClient& client, const std::string& url, boost::property_tree::ptree& tree,
                              const Headers& headers)
{
    client.Request(url, headers);
    if (!client.IsRequestOk())
        return false;
    std::string body;
    if (!client.ReadBody(body, kMaxJsonBody))
    {
        WriteLog("web", ELogLevel::Error, "Failed to get resources. Unknown error.");
        return false;
    }
    const std::int32_t result = client.GetResult();
    if (result == Complete)
    {
        const auto logBody = [&]
        {
            const auto* filter = CSingleton<CLog>::getInstance()->GetFilter();
            if (filter && filter->shouldLog("web", ELogLevel::Debug))
            {
                WriteLog("web", ELogLevel::Debug, "Received:\n", body);
                CLog::Flush();
            }
        };
        try
        {
            std::istringstream in(body);
            boost::property_tree::read_json(in, tree);
            return true;
        }
        catch (const boost::property_tree::json_parser_error& e)
        {
            WriteLog("web", ELogLevel::Error, "Invalid json format Response: ", e.message());
            logBody();
        }
        catch (...)
        {
            WriteLog("web", ELogLevel::Error, "Fatal error reading json response.");
            logBody();
        }
        return false;
    }
    if (result == Interrupted)
        WriteLog("web", ELogLevel::Error, "Failed to get resources, connection interrupted.");
    else if (result == ConnectionFailed)
        WriteLog("web", ELogLevel::Error, "Failed to get resources, connection failed.");
    else
        WriteLog("web", ELogLevel::Error, "Failed to get resources. Unknown error.");
    return false;
}

// ---- local data ---------------------------------------------------------------------------

void UpdateManager::ComputeLocalData(ProductTable::iterator first, ProductTable::iterator last)
{
    for (auto it = first; it != last; ++it)
    {
        ProductEntry& entry = it->second;
        const ProductDescription& d = entry.description;
        Installer& installer = entry.installer;
        std::string uninstaller;
        if (!d.uninstallers.empty())
            uninstaller = d.uninstallers[d.uninstallerIndex < d.uninstallers.size() ? d.uninstallerIndex : 0];
        const std::string path = DownloadPathFor(d.permalink);
        if (!installer.assigned)
        {
            installer.Reset(it->first, d.permalink, d.checksum, path, uninstaller, StateUnknown,
                            d.installedVersion, d.latestVersion);
            installer.silent = m_silentInstall;
            installer.formats = (installer.formats & ~std::uint64_t{63}) | (m_installOptions & 63);
            ReadComponentInfoFiles(entry);
            EventSource<ProductChangedEvent>::SendEvent(ProductChangedEvent{it->first});
        }
        else
        {
            ReadComponentInfoFiles(entry);
            const std::uint32_t state = installer.GetState();
            if ((installer.downloadUrl != d.permalink || installer.installerFile != path) &&
                state != StateDownloading && state != StateDownloadPaused &&
                state != StateDownloadInterrupted && state != StateInstallerStart && state != StateInstalling)
            {
                installer.downloadUrl = d.permalink;
                installer.expectedChecksum = d.checksum;
                installer.installerFile = path;
            }
            installer.ComputeStatus(d.installedVersion, d.latestVersion);
            if (installer.uninstaller != uninstaller)
                installer.uninstaller = uninstaller;
        }
    }
    const auto* filter = CSingleton<CLog>::getInstance()->GetFilter();
    if (filter && filter->shouldLog("update_manager", ELogLevel::Debug))
    {
        WriteLog("update_manager", ELogLevel::Debug, "  Local computed data:");
        for (const auto& [key, entry] : m_products)
        {
            WriteLog("update_manager", ELogLevel::Debug, "Data for ", entry.description.name, ":",
                     "\n  URL:            ", entry.installer.downloadUrl, "\n  SKU:            ", key.id,
                     "\n  Type:           ", key.type, "\n  Revision:       ", key.revision,
                     "\n  Local version:  ", entry.description.installedVersion,
                     "\n  Latest Version: ", entry.description.latestVersion,
                     "\n  Installer File: ", entry.installer.installerFile,
                     "\n  Status:         ", GetStateText(entry.installer.GetState()));
        }
    }
    EventSource<ProductListChangedEvent>::SendEvent(ProductListChangedEvent{});
}

void UpdateManager::ReadComponentInfoFiles(ProductEntry& entry)
{
    Installer& installer = entry.installer;
    installer.components.clear();
    const std::string versionFolder = entry.description.versionFilePath.empty()
                                          ? std::string(".")
                                          : stlutils::get_parent_folder(entry.description.versionFilePath);
    std::string programData;
    GetStandardFolderPath(StandardFolder::kProgramData, programData);
    const std::string sharedFolder = programData + "Corvane/Shared";
    for (const auto& component : entry.description.components)
    {
        std::string lines[2];
        bool shared = false;
        // The kind comes from the server: it names a file only when it cannot leave the folder.
        const bool plainName = component.kind.find('/') == std::string::npos && component.kind != ".." &&
                               component.kind.find('\0') == std::string::npos;
        if (plainName)
        {
            const std::string relative = "Install/" + component.kind + ".info";
            std::string file = versionFolder + "/" + relative;
            std::error_code ec;
            if (!fs::exists(file, ec))
            {
                file = sharedFolder + "/" + relative;
                shared = true;
            }
            std::ifstream in(file);
            std::getline(in, lines[0]);
            std::getline(in, lines[1]);
            lines[1].erase(std::remove(lines[1].begin(), lines[1].end(), '\r'), lines[1].end());
        }
        installer.AddComponent(component.permalink, component.checksum, DownloadPathFor(component.permalink),
                               StateUnknown, lines[1], component.hash, shared, component.kind, component.name,
                               component.version);
    }
}

// ---- state pass ---------------------------------------------------------------------------

double UpdateManager::DownloadProgress(const BackgroundDownloader& downloader) const
{
    const double progress = downloader.GetProgress();
    const std::int32_t index = downloader.GetIndex();
    const auto& items = downloader.GetItems();
    if (index < 0 || downloader.GetTotal() <= 0 || static_cast<std::size_t>(index) >= items.size())
        return progress;
    double done = 0.0;
    for (std::int32_t i = 0; i < index; ++i)
        done += static_cast<double>(items[static_cast<std::size_t>(i)].mExpectedSize);
    done += static_cast<double>(items[static_cast<std::size_t>(index)].mExpectedSize) * progress;
    return done / static_cast<double>(downloader.GetTotal());
}

void UpdateManager::UpdateProductStates()
{
    m_busy = false;
    // Products of the scanner definitions: what is installed now, then what the server offers.
    if (m_scanner && m_scanner->IsLoaded() && !m_scanner->GetProducts().empty())
    {
        std::vector<ProductInfo> found;
        std::vector<ProductKey> keys;
        for (const auto& product : m_scanner->GetProducts())
            keys.push_back(product.key);
        for (const auto& key : keys)
            found.push_back(m_scanner->FindProduct(key));
        GetProductDescriptions(found);
    }
    for (auto& [key, entry] : m_products)
    {
        Installer& installer = entry.installer;
        // Until the install thread has queued its outcome, the installation still runs: its end
        // is published together with that outcome.
        if (m_installThread && m_installThread->IsHandling(&installer))
        {
            m_busy = true;
            m_installing = true;
            continue;
        }
        const std::uint32_t noted = installer.GetState();
        entry.description.UpdateUninstallerState();
        if (noted > StateError)
            continue;
        switch (noted)
        {
        case StateDownloading:
        {
            if (!entry.downloader)
                break;
            m_busy = true;
            BackgroundDownloader& downloader = *entry.downloader;
            switch (downloader.GetStatus())
            {
            case InProgress:
                EventSource<DownloadProgressEvent>::SendEvent(
                    {key, DownloadProgress(downloader), false, false});
                break;
            case DownloadInterrupted:
                installer.SetState(StateDownloadInterrupted);
                EventSource<DownloadProgressEvent>::SendEvent(
                    {key, DownloadProgress(downloader), false, true});
                break;
            case Paused:
                installer.SetState(StateDownloadPaused);
                EventSource<DownloadProgressEvent>::SendEvent(
                    {key, DownloadProgress(downloader), false, false});
                break;
            case Done:
                OnDownloadDone(entry);
                break;
            case Failed:
                installer.SetState(StateDownloadError);
                QueueStep(key);
                break;
            default:
                break;
            }
            break;
        }
        case StateDownloadPaused:
        case StateDownloadInterrupted:
        case StateInstallerAvailable:
            installer.ComputeStatus(entry.description.installedVersion, entry.description.latestVersion);
            break;
        case StateInstallerStart:
            installer.SetState(StateInstalling);
            if (!StartInstall(installer))
            {
                installer.ComputeStatus(entry.description.installedVersion, entry.description.latestVersion);
            }
            else
            {
                m_busy = true;
                m_installing = true;
            }
            break;
        case StateInstalling:
        case StateUninstalling:
            m_busy = true;
            m_installing = true;
            break;
        case StateInstallComplete:
        case StateUninstallComplete:
            EventSource<ProductChangedEvent>::SendEvent(ProductChangedEvent{key});
            break;
        case StateUninstallerStart:
            m_busy = true;
            m_installing = true;
            installer.SetState(StateUninstalling);
            StartInstall(installer);
            break;
        default:
            break;
        }
        const std::uint32_t now = installer.GetState();
        if (now != noted)
        {
            WriteLog("update_manager", ELogLevel::Info, "State for product ", key.id, " (", key.type, ",",
                     key.revision, ") switch from ", GetStateText(noted), " to ", GetStateText(now));
            EventSource<ProductChangedEvent>::SendEvent(ProductChangedEvent{key});
        }
    }
}

void UpdateManager::OnDownloadDone(ProductEntry& entry)
{
    Installer& installer = entry.installer;
    BackgroundDownloader& downloader = *entry.downloader;
    const ProductKey key = installer.productKey;
    if (!installer.IsPatchInstall())
    {
        WriteConfirmFile(installer, downloader.GetChecksum(), downloader.GetFileExtension(), "");
    }
    else
    {
        for (const auto& component : installer.components)
        {
            if (!component.sharedRecord)
                continue;
            for (const auto& item : m_downloadQueue)
            {
                ProductEntry& waiting = m_products[item.key];
                waiting.installer.installedHashes.push_back(component.hash);
                if (waiting.downloader)
                    waiting.downloader->SkipList().push_back(component.hash);
            }
        }
        std::size_t index = 0;
        for (auto& component : installer.components)
        {
            if (component.state != StateUpdateNeeded)
                continue;
            const auto& checksums = downloader.GetChecksums();
            const auto& extensions = downloader.GetFileExtensions();
            WriteConfirmFile(installer, index < checksums.size() ? checksums[index] : std::string(),
                             index < extensions.size() ? extensions[index] : std::string(),
                             component.localFile);
            component.state = StateInstallerAvailable;
            ++index;
        }
    }
    installer.SetState(StateInstallerAvailable);
    EventSource<DownloadProgressEvent>::SendEvent({key, 1.0, true, false});

    if (entry.description.permalink != installer.downloadUrl)
    {
        // The description changed during the download: describe the product again.
        const ProductInfo info = entry.description;
        GetProductDescriptions({info});
        const auto it = Find(info.key);
        if (it != m_products.end())
            ComputeLocalData(it, std::next(it));
    }
    QueueStep(key);
}

void UpdateManager::QueueStep(const ProductKey& key)
{
    if (m_downloadMode != 1)
        return;
    const auto it = std::find_if(m_downloadQueue.begin(), m_downloadQueue.end(),
                                 [&](const DownloadQueueItem& item) { return item.key == key; });
    if (it == m_downloadQueue.end())
        return;
    const bool wasFront = it == m_downloadQueue.begin();
    m_downloadQueue.erase(it);
    if (wasFront && !m_downloadQueue.empty())
    {
        const DownloadQueueItem next = m_downloadQueue.front();
        LaunchDownload(next.key, next.flags, "", "");
    }
}

bool UpdateManager::StartInstall(Installer& installer)
{
    // Installers put what they share into one system folder, which only the helper may create.
    std::string dataFolder;
    std::error_code ec;
    if (GetStandardFolderPath(StandardFolder::kProgramData, dataFolder) &&
        !std::filesystem::exists(dataFolder + "Corvane/Corvane Vantry", ec) &&
        !RunHelperCommand(HelperCommand{"CREAVTC", "", ""}))
    {
        WriteLog("install", ELogLevel::Error, "Failed to create folder ",
                 dataFolder + "Corvane/Corvane Vantry");
    }
    if (!m_installThread)
        m_installThread = InstallThread::Acquire();
    return m_installThread->Push(&installer, m_id);
}

bool UpdateManager::LaunchInstall(const ProductKey& key, bool silent, const std::string& runNote,
                                  const std::string& extractionFolder, const std::string& selectedKind)
{
    const auto it = Find(key);
    if (it == m_products.end())
    {
        WriteLog("update_manager", ELogLevel::Warning, "Could not find product info for ", key.id,
                 " while launching install");
        return false;
    }
    ProductEntry& entry = it->second;
    Installer& installer = entry.installer;
    const std::uint32_t state = installer.GetState();
    if (state != StateInstallerAvailable && state != StateInstallError)
    {
        WriteLog("update_manager", ELogLevel::Warning, "Attempt to launch installer for ",
                 entry.description.name, " (", it->first.id, ") but installer is not available.");
        return false;
    }
    WriteLog("update_manager", ELogLevel::Info, "Launch download for ", entry.description.name, " (",
             it->first.id, ")");
    installer.silent = silent;
    installer.runNote = runNote;
    installer.extractionFolder = extractionFolder;
    installer.selectedKind = selectedKind;
    installer.SetState(StateInstallerStart);
    return true;
}

void UpdateManager::ProcessCompletedInstalls()
{
    if (!m_installThread)
        return;
    InstallThread::Finished finished;
    while (m_installThread && m_installThread->PopFinished(m_id, finished))
    {
        const ProductKey& key = finished.key;
        auto it = m_products.find(key);
        if (it == m_products.end())
        {
            WriteLog("update_manager", ELogLevel::Error, " Could not find product information for ", key.id,
                     " to process completed installer");
            return;
        }
        const bool uninstall = finished.status == StateUninstallComplete;
        if (uninstall)
            WriteLog("update_manager", ELogLevel::Notice, "Uninstallation of", it->second.description.name,
                     finished.note, " complete with status ", GetStateText(finished.status));
        else
            WriteLog("update_manager", ELogLevel::Notice, "Installation of ", it->second.description.name,
                     " complete with status ", GetStateText(finished.status));
        const ProductKey stored = it->first;
        EventSource<ProductChangedEvent>::SendEvent(ProductChangedEvent{stored});
        RefreshProductDescription(stored);
        it = Find(stored);
        if (it != m_products.end())
        {
            const std::uint32_t state = it->second.installer.GetState();
            const bool success = (state == StateUpToDate) != uninstall;
            EventSource<InstallFinishedEvent>::SendEvent(InstallFinishedEvent{stored, success, uninstall});
            WriteLog("update_manager", ELogLevel::Notice, "Install of product '", stored.type, "/", stored.id,
                     ",", stored.revision, "' ", success ? "succeeded" : "failed or was cancelled",
                     " with new status ", GetStateText(state));
        }
        else
        {
            WriteLog("update_manager", ELogLevel::Error, "Product '", stored.id,
                     "' disapeared after install.");
            EventSource<InstallFinishedEvent>::SendEvent(InstallFinishedEvent{stored, false, uninstall});
        }
    }
}

// ---- downloads ----------------------------------------------------------------------------

bool UpdateManager::StopDownload(const ProductKey& key)
{
    const auto it = Find(key);
    if (it == m_products.end())
    {
        WriteLog("update_manager", ELogLevel::Error, "Could not find product info for ", key.id,
                 " while stopping download");
        return false;
    }
    ProductEntry& entry = it->second;
    WriteLog("update_manager", ELogLevel::Info, "Stop download for ", entry.description.name, " (", key.id,
             ")");
    if (entry.installer.GetState() == StateDownloadInterrupted)
        entry.installer.SetState(StateDownloadPaused);
    if (entry.downloader)
        entry.downloader->Stop();
    return true;
}

bool UpdateManager::LaunchDownload(const ProductKey& requested, int flags, const std::string& kind,
                                   const std::string& name)
{
    auto it = Find(requested);
    if (it == m_products.end())
    {
        WriteLog("update_manager", ELogLevel::Error, "Could not find product info for ", requested.id,
                 " while launching download");
        return false;
    }
    const ProductKey key = it->first;
    {
        ProductEntry& entry = it->second;
        entry.installer.ComputeStatus(entry.description.installedVersion, entry.description.latestVersion);
    }
    std::uint32_t state = it->second.installer.GetState();

    const bool queued = m_downloadMode == 1 && (flags & BypassQueue) == 0;
    if (queued)
    {
        auto found = std::find_if(m_downloadQueue.begin(), m_downloadQueue.end(),
                                  [&](const DownloadQueueItem& item) { return item.key == key; });
        if ((flags & Priority) != 0 && !m_downloadQueue.empty() && m_downloadQueue.front().key != key)
        {
            StopDownload(m_downloadQueue.front().key);
            if (found != m_downloadQueue.end())
                m_downloadQueue.erase(found);
            m_downloadQueue.push_front({key, flags});
        }
        else if (found == m_downloadQueue.end())
        {
            m_downloadQueue.push_back({key, flags});
        }
        if (m_downloadQueue.size() >= 2 && m_downloadQueue.front().key != key)
        {
            it->second.installer.SetState(StateWaitingForDownloads);
            return true;
        }
    }

    if ((flags & Restart) != 0 || state == StateDownloadError)
    {
        WriteLog("update_manager", ELogLevel::Info, "Cancel download for product ", key.id);
        if (StopDownload(key))
        {
            if (m_downloadMode == 1)
            {
                auto found = std::find_if(m_downloadQueue.begin(), m_downloadQueue.end(),
                                          [&](const DownloadQueueItem& item) { return item.key == key; });
                if (found != m_downloadQueue.end())
                {
                    const bool wasFront = found == m_downloadQueue.begin();
                    m_downloadQueue.erase(found);
                    if (wasFront && !m_downloadQueue.empty())
                    {
                        const DownloadQueueItem next = m_downloadQueue.front();
                        LaunchDownload(next.key, next.flags, "", "");
                    }
                }
            }
            it = Find(key);
            if (it == m_products.end())
            {
                WriteLog("update_manager", ELogLevel::Error, "Could not cancel download for ", key.id,
                         ": product info not found");
                return false;
            }
            Installer& installer = it->second.installer;
            const auto removeFile = [](const std::string& path)
            {
                if (path.empty())
                    return;
                std::error_code ec;
                if (fs::is_directory(fs::symlink_status(path, ec)))
                {
                    fs::remove(path, ec); // only an empty folder goes
                    return;
                }
                fs::remove(path); // a failure other than absence reaches the caller
            };
            for (const auto& component : installer.components)
            {
                removeFile(component.localFile);
                removeFile(component.localFile.empty() ? std::string() : ConfirmPathFor(component.localFile));
            }
            removeFile(installer.installerFile);
            removeFile(installer.installerFile.empty() ? std::string()
                                                       : ConfirmPathFor(installer.installerFile));
            installer.ComputeStatus(it->second.description.installedVersion,
                                    it->second.description.latestVersion);
        }
        state = it->second.installer.GetState();
    }

    ProductEntry& entry = it->second;
    Installer& installer = entry.installer;
    const ProductDescription& d = entry.description;
    if ((flags & Restart) == 0 && state != StateUpdateNeeded && state != StateWaitingForDownloads &&
        state != StateDownloadPaused && state != StateDownloadInterrupted && state != StateDownloadError)
    {
        WriteLog("update_manager", ELogLevel::Warning, " Attempt to launch download for ", d.name, " (",
                 key.type, "/", key.id, ",", key.revision, ") but status is ", GetStateText(state));
        return false;
    }

    const std::string folder = stlutils::get_parent_folder(installer.installerFile);
    if (!folder.empty() && !EnsurePrivateFolder(folder))
    {
        WriteLog("update_manager", ELogLevel::Error, "Can't create download dir '\"", folder, "\"'.");
        return false;
    }
    WriteLog("update_manager", ELogLevel::Info, " Launch download for ", d.name, " (", key.type, "/", key.id,
             ",", key.revision, ")");

    if (!installer.IsPatchInstall())
    {
        BackgroundDownloader::Data item;
        item.mStartingPosition = static_cast<std::int64_t>(installer.downloadedSize);
        if (name.empty() && kind.empty())
        {
            item.mUrl = installer.downloadUrl;
            item.mDestination = installer.installerFile;
            item.mExpectedChecksum = d.checksum;
            item.mExpectedSize = static_cast<std::int64_t>(d.size);
        }
        else
        {
            const std::string wanted = name.empty() ? kind : name;
            const auto component =
                std::find_if(d.components.begin(), d.components.end(),
                             [&](const auto& c) { return name.empty() ? c.kind == kind : c.name == name; });
            if (component == d.components.end())
            {
                WriteLog("update_manager", ELogLevel::Error, "Component ", wanted, " not found for product ",
                         d.name);
                return false;
            }
            const auto local =
                std::find_if(installer.components.begin(), installer.components.end(),
                             [&](const auto& c) { return c.downloadUrl == component->permalink; });
            if (local == installer.components.end())
            {
                WriteLog("update_manager", ELogLevel::Error, "Component ", wanted,
                         " installer not found for product ", d.name);
                return false;
            }
            item.mUrl = local->downloadUrl;
            item.mDestination = local->localFile;
            item.mExpectedChecksum = component->checksum;
            item.mExpectedSize = static_cast<std::int64_t>(component->size);
        }
        entry.downloader->StartDownload(item, true);
    }
    else
    {
        ReadComponentInfoFiles(entry);
        std::int64_t remaining = static_cast<std::int64_t>(installer.downloadedSize);
        std::vector<BackgroundDownloader::Data> items;
        for (const auto& local : installer.components)
        {
            if (local.state == StateUpToDate)
                continue;
            const auto component =
                std::find_if(d.components.begin(), d.components.end(),
                             [&](const auto& c) { return c.permalink == local.downloadUrl; });
            if (component == d.components.end())
                continue;
            BackgroundDownloader::Data item;
            item.mUrl = local.downloadUrl;
            item.mDestination = local.localFile;
            item.mExpectedChecksum = component->checksum;
            item.mExpectedSize = static_cast<std::int64_t>(component->size);
            item.mStartingPosition = std::min(remaining, item.mExpectedSize);
            item.mHash = component->hash;
            remaining = std::max<std::int64_t>(0, remaining - item.mExpectedSize);
            items.push_back(item);
        }
        if (items.empty())
        {
            WriteLog("update_manager", ELogLevel::Error, "Can't start downloading components for product ",
                     d.name, ": no components to install.'");
            return false;
        }
        entry.downloader->StartDownloads(items);
    }
    installer.SetState(StateDownloading);
    return true;
}

} // namespace Corvane::UpdateManager

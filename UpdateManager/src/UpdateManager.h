#pragma once

#include "UpdateManager/src/EventSource.h"
#include "UpdateManager/src/ProductEntry.h"
#include "UpdateManager/src/SSLContextInitializer.h"

#include <boost/property_tree/ptree_fwd.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

class HttpClient;
class InstallThread;
class Scanner;

// Keeps the table of the products the program can update, asks the resource server for their
// descriptions, computes their states, drives their background downloads and hands their
// installers to the install thread; tells listeners through four event sources.
class UpdateManager : public EventSource<ProductListChangedEvent>,
                      public EventSource<ProductChangedEvent>,
                      public EventSource<DownloadProgressEvent>,
                      public EventSource<InstallFinishedEvent>,
                      public Poco::Corvane::SSLContextInitializer
{
public:
    enum LaunchFlags : int
    {
        Restart = 1,
        BypassQueue = 2,
        Priority = 4,
    };

    struct DownloadQueueItem
    {
        ProductKey key;
        int flags = 0;
    };

    using Headers = std::map<std::string, std::string>;
    using ProductTable = std::map<ProductKey, ProductEntry>;

    UpdateManager(const std::string& scannerDefinitionPath, const std::string& serverAddress,
                  const std::string& platformName, int downloadMode, const Headers& customHeaders);
    virtual ~UpdateManager();
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager& operator=(const UpdateManager&) = delete;

    using EventSource<ProductListChangedEvent>::AddListener;
    using EventSource<ProductChangedEvent>::AddListener;
    using EventSource<DownloadProgressEvent>::AddListener;
    using EventSource<InstallFinishedEvent>::AddListener;
    using EventSource<ProductListChangedEvent>::RemoveListener;
    using EventSource<ProductChangedEvent>::RemoveListener;
    using EventSource<DownloadProgressEvent>::RemoveListener;
    using EventSource<InstallFinishedEvent>::RemoveListener;

    // Throws std::out_of_range ("map::at:  key not found") for an unknown product.
    ProductEntry& GetProductInfo(const ProductKey& key);
    ProductEntry& GetProductInfo(const std::string& sku, const std::string& type);

    void GetProductDescriptions(const std::vector<ProductInfo>& products);
    void RefreshProductDescription(const ProductInfo& product);
    // Describes one known product again from the server; false when the key names none.
    bool RefreshProductDescription(const ProductKey& key);
    void RequestResources(const std::map<std::string, std::vector<std::string>>& groups,
                          const std::string& platform);
    static bool FetchJson(HttpClient& client, const std::string& url, boost::property_tree::ptree& tree,
                          const Headers& headers);

    void ComputeLocalData(ProductTable::iterator first, ProductTable::iterator last);
    void ReadComponentInfoFiles(ProductEntry& entry);
    std::string DownloadPathFor(const std::string& url) const;

    void UpdateProductStates();
    // Fraction done of a product's download, over all its components.
    double DownloadProgress(const BackgroundDownloader& downloader) const;
    bool LaunchDownload(const ProductKey& key, int flags, const std::string& kind, const std::string& name);
    bool StopDownload(const ProductKey& key);
    // Asks for the installation of a downloaded product (state 8 or 12 only). An empty extraction
    // folder takes the product record's own.
    bool LaunchInstall(const ProductKey& key, bool silent, const std::string& runNote,
                       const std::string& extractionFolder, const std::string& selectedKind);
    // Publishes the installations the install thread has finished since the last call.
    void ProcessCompletedInstalls();

    void SetCustomHeaders(const Headers& headers) { m_customHeaders = headers; }
    void AddAlias(const ProductKey& alias, const ProductKey& owner) { m_aliases[alias] = owner; }
    void SetDescriptionsEnabled(bool enabled) { m_descriptionsEnabled = enabled; }
    void SetSilentInstall(bool silent) { m_silentInstall = silent; }
    void SetInstallOptions(std::uint64_t options) { m_installOptions = options; }

    bool IsBusy() const { return m_busy; }
    bool IsInstalling() const { return m_installing; }
    const std::string& GetServerAddress() const { return m_serverAddress; }
    const std::string& GetTemporaryFolder() const { return m_temporaryFolder; }
    const ProductTable& GetProducts() const { return m_products; }
    const std::deque<DownloadQueueItem>& GetDownloadQueue() const { return m_downloadQueue; }

private:
    ProductTable::iterator Find(const ProductKey& key);
    void Terminate();
    bool StartInstall(Installer& installer);
    void QueueStep(const ProductKey& key);
    void OnDownloadDone(ProductEntry& entry);

    std::string m_serverAddress;
    Headers m_customHeaders;
    ProductTable m_products;
    std::map<ProductKey, ProductKey> m_aliases;
    std::string m_scannerDefinitionPath;
    std::unique_ptr<Scanner> m_scanner;
    bool m_descriptionsEnabled = true;
    bool m_busy = false;
    bool m_installing = false;
    bool m_silentInstall = false;
    std::uint64_t m_installOptions = 0;
    std::string m_platformName;
    std::string m_temporaryFolder;
    int m_downloadMode = 0;
    std::deque<DownloadQueueItem> m_downloadQueue;
    std::shared_ptr<InstallThread> m_installThread;
    std::uint64_t m_id = 0;
};

} // namespace Corvane::UpdateManager

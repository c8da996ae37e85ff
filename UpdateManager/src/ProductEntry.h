#pragma once

#include "UpdateManager/src/BackgroundDownloader.h"
#include "UpdateManager/src/Installer.h"
#include "UpdateManager/src/ProductDescription.h"

#include <memory>

namespace Corvane::UpdateManager
{

// One product of the update manager's table: its record and server description, its
// installer with the product state, and its downloader, which copies of the entry share.
struct ProductEntry
{
    ProductDescription description;
    Installer installer;
    std::shared_ptr<BackgroundDownloader> downloader = std::make_shared<BackgroundDownloader>();
};

struct ProductListChangedEvent
{
};

struct ProductChangedEvent
{
    ProductKey key;
};

struct DownloadProgressEvent
{
    ProductKey key;
    double progress = 0.0;
    bool complete = false;
    bool interrupted = false;
};

struct InstallFinishedEvent
{
    ProductKey key;
    bool success = false;
    bool uninstall = false;
};

} // namespace Corvane::UpdateManager

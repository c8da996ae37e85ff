#include "devicelib/FwUpdate/CorvaneUpdater.h"

#include "corvaneusblib/src/CreateDeviceManager.h"
#include "corvaneusblib/src/IDeviceManager.h"
#include "devicelib/FwUpdate/IUpdater.h"
#include "devicelib/FwUpdate/PackageInfo.h"
#include "devicelib/FwUpdate/PackageReader.h"
#include "devicelib/FwUpdate/Progression.h"
#include "devicelib/FwUpdate/UpdateActivity.h"
#include "devicelib/FwUpdate/UpdateParameters.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "devicelib/FwUpdate/UpdaterFactory.h"
#include "logging/Log.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace Corvane::FwUpdate
{
namespace
{
ProgressionStep StepFor(const PackageInfo& info, const PackageImage& image)
{
    ProgressionStep step;
    step.name = image.fileName;
    std::error_code error;
    const auto size = fs::file_size(fs::path(info.folder) / image.fileName, error);
    // The reader has just seen the file; one that vanished since weighs nothing.
    const uint64_t w = error ? 0 : size / 1000;
    step.weight = w;
    switch (image.kind)
    {
    case OSv2:
    case SW:
        step.upload = 0.5f;
        step.install = 0.5f;
        break;
    case FW:
        step.weight = w * 2000;
        step.upload = 0.01f;
        step.install = 0.99f;
        break;
    default:
        step.install = 1.0f;
        break;
    }
    return step;
}

// Only a folder the reader made in the temporary directory is ever removed.
void RemoveExtractedFiles(const PackageInfo& info)
{
    if (!info.folderIsTemporary || info.folder.empty())
        return;
    std::error_code error;
    const fs::path folder(info.folder);
    const fs::path tempDir = fs::temp_directory_path(error);
    if (error || !fs::equivalent(folder.parent_path(), tempDir, error))
        error = std::make_error_code(std::errc::operation_not_permitted);
    else
        fs::remove_all(folder, error);
    if (error)
        WriteLog("usb.update", ELogLevel::Warning,
                 "The extracted files from the FW update failed to be cleaned. Path: ", info.folder,
                 " Error: ", error.message());
}
} // namespace

CorvaneUpdater::CorvaneUpdater() : progression(Progression::getInstance()) {}

CorvaneUpdater::~CorvaneUpdater() = default;

std::string CorvaneUpdater::GetStatusText() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return statusText;
}

std::string CorvaneUpdater::GetRunnerStatusText() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return updater ? updater->GetStatusText() : std::string();
}

USB::UniqueDeviceIdentifier CorvaneUpdater::GetDevice() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return device;
}

void CorvaneUpdater::SetStatusText(std::string text)
{
    std::lock_guard<std::mutex> lock(mutex);
    statusText = std::move(text);
}

void CorvaneUpdater::ReplaceRunner(std::unique_ptr<IUpdater> runner, int32_t method)
{
    std::lock_guard<std::mutex> lock(mutex);
    updater = std::move(runner);
    updaterMethod = method;
}

int32_t CorvaneUpdater::Burn(const USB::UniqueDeviceIdentifier& id, const std::string& packagePath,
                             USB::IDeviceManager* manager, bool moreImagesFollow)
{
    WriteLog("usb", ELogLevel::Notice, "Burning ", packagePath, " on device ", id.ToString());
    progression->SetStatus(UnknownStatus, 0.0f);
    SetStatusText("Reading package information...");
    PackageInfo info;
    info.productId = static_cast<uint16_t>(id.pid);
    const int32_t result = ReadPackage(id.pid, info, packagePath);
    if (result != UpdateOk)
        return result;
    return UpdateFromPackage(id, info, manager, moreImagesFollow);
}

int32_t CorvaneUpdater::UpdateFromPackage(const USB::UniqueDeviceIdentifier& id, PackageInfo& info,
                                          USB::IDeviceManager* manager, bool moreImagesFollow)
{
    BeginUpdateActivity();
    USB::UniqueDeviceIdentifier current = id;
    std::unique_ptr<USB::IDeviceManager> owned;
    if (manager == nullptr)
        FindDevice(owned, manager, current, info.method);
    {
        std::lock_guard<std::mutex> lock(mutex);
        device = current;
    }
    if (manager == nullptr)
    {
        WriteLog("usb.update", ELogLevel::Error,
                 "Error. The device manager hasn't been created or the device hasn't been found.");
        RemoveExtractedFiles(info);
        EndUpdateActivity();
        return UpdaterSetupError;
    }
    UpdaterContext context{manager, current, info.version};

    progression->Reset();
    for (const PackageImage& image : info.images)
        progression->AddStep(StepFor(info, image));
    const size_t count = info.images.size();
    WriteLog("usb.update", ELogLevel::Notice, "Package #", 1, "/", count, " : ",
             count > 0 ? info.images.front().fileName : std::string());

    int32_t result = UpdateOk;
    for (size_t index = 0; index < count && result == UpdateOk; ++index)
    {
        const PackageImage& image = info.images[index];
        int32_t attempts = retryCount + 1;
        bool failedBefore = false;
        for (;;)
        {
            progression->SetStatus(UnknownStatus, 0.0f);
            const bool changed = manager->RefreshIdentifier(current);
            if (changed || !updater || image.method != updaterMethod)
            {
                if (updater && updater->Teardown(context, false) != 0)
                {
                    WriteLog("usb.update", ELogLevel::Error, "Failed to initialize an updater for image ",
                             image.imageNumber + 1, " (", image.fileName, ")");
                    result = UpdateError;
                    break;
                }
                if (context.device != current)
                    current = context.device;
                std::unique_ptr<IUpdater> runner;
                try
                {
                    runner = CreateUpdater(image.method, info.productId, progression, waits);
                }
                catch (const std::exception& error)
                {
                    WriteLog("usb.update", ELogLevel::Error, "Failed to initialize an updater for image ",
                             image.imageNumber + 1, " (", image.fileName, ") : ", error.what());
                    result = UpdateError;
                    break;
                }
                ReplaceRunner(std::move(runner), image.method);
                context = UpdaterContext{manager, current, info.version};
                WriteLog("usb", ELogLevel::Notice, "Setup updater of type ", image.method);
                const int setup = updater->Setup(context);
                if (setup != 0 && !continueOnError)
                {
                    result = setup;
                    break;
                }
                WriteLog("usb", ELogLevel::Notice, "Setup OK updater of type ", image.method);
            }
            {
                std::lock_guard<std::mutex> lock(mutex);
                device = current;
            }
            std::unique_ptr<UpdateParameters> parameters;
            try
            {
                parameters = CreateUpdateParameters(image.method, manager, current,
                                                    (fs::path(info.folder) / image.fileName).string(),
                                                    index + 1 == count && !moreImagesFollow,
                                                    static_cast<uint64_t>(int64_t{image.imageNumber}), count,
                                                    index == 0 && !failedBefore, delaySeconds, image.extras);
            }
            catch (const std::exception& error)
            {
                WriteLog("usb.update", ELogLevel::Error, "Failed to initialize update parameters for image ",
                         image.imageNumber + 1, " (", image.fileName, ") : ", error.what());
                result = UpdateError;
                break;
            }
            const int32_t run = updater->Run(*parameters);
            if (run == UpdateOk)
                break;
            failedBefore = true;
            if (retryEnabled)
            {
                waits.Sleep(waits.retryPause);
                if (!manager->IsDevicePresent(current))
                    attempts = 0;
                WriteLog("usb", ELogLevel::Error, "[RETRY] failed to install image ", image.fileName,
                         ". Number of attempts remaining: ", attempts);
                if (attempts >= 1)
                {
                    --attempts;
                    continue;
                }
            }
            if (!continueOnError)
                result = run;
            break;
        }
        if (result == UpdateOk && index + 1 < count)
        {
            WriteLog("usb.update", ELogLevel::Notice, "Package #", index + 2, "/", count, " : ",
                     info.images[index + 1].fileName);
            progression->AdvanceStep();
        }
    }

    SetStatusText(std::string());
    if (updater)
        updater->Teardown(context, true);
    ReplaceRunner(nullptr, UnknownMethod);
    owned.reset();
    RemoveExtractedFiles(info);
    EndUpdateActivity();
    return result;
}

int32_t CorvaneUpdater::UpdateWithDfu(const USB::UniqueDeviceIdentifier& id, const std::string& imagePath,
                                      USB::IDeviceManager* manager)
{
    ReplaceRunner(CreateUpdater(Dfu, static_cast<uint16_t>(id.pid), progression, waits), Dfu);
    USB::UniqueDeviceIdentifier current = id;
    std::unique_ptr<USB::IDeviceManager> owned;
    if (manager == nullptr)
        FindDevice(owned, manager, current, Dfu);
    if (manager == nullptr)
    {
        WriteLog("usb.update", ELogLevel::Error, "Undefined DeviceManager");
        return UpdateError;
    }
    const std::string paths[] = {imagePath};
    const size_t count = 1;
    for (size_t i = 0; i < count; ++i)
    {
        auto parameters = CreateUpdateParameters(Dfu, manager, current, paths[i], i + 1 == count, i, count,
                                                 i == 0, delaySeconds, ImageExtras());
        int32_t attempts = retryCount + 1;
        int32_t result = updater->Run(*parameters);
        while (result != UpdateOk && retryEnabled)
        {
            WriteLog("usb", ELogLevel::Error, "[RETRY] failed to install image ", paths[i],
                     ". Number of attempts remaining: ", attempts);
            if (attempts < 1)
                break;
            --attempts;
            result = updater->Run(*parameters);
        }
        if (result != UpdateOk && !continueOnError)
            return result;
    }
    return UpdateOk;
}

void CorvaneUpdater::FindDevice(std::unique_ptr<USB::IDeviceManager>& owned, USB::IDeviceManager*& manager,
                                USB::UniqueDeviceIdentifier& id, int32_t mode)
{
    WriteLog("usb", ELogLevel::Info, "DFUUpdater Init with PID ", id.pid, " in mode ",
             mode == Dfu ? " DFU." : " Bulk.");
    std::vector<USB::DeviceFilter> filters{
        USB::DeviceFilter{static_cast<uint16_t>(id.pid), std::string(), USB::Undefined}};
    USB::DeviceManagerOptions options;
    options.type = 0;
    options.filters = &filters;
    options.hotplug = true;
    options.makerOnly = mode != RkUpdate;
    std::unique_ptr<USB::IDeviceManager> made;
    try
    {
        made = USB::CreateDeviceManager(options);
    }
    catch (const std::exception& error)
    {
        WriteLog("usb", ELogLevel::Error, "CorvaneUpdater::FindDevice: ", error.what());
    }
    if (!made)
        return;
    manager = made.get();
    WriteLog("usb", ELogLevel::Notice, "Searching for device with PID=", id.pid);
    const auto devices = made->GetDevices();
    for (const USB::UniqueDeviceIdentifier& candidate : devices)
        if (candidate.pid == id.pid)
        {
            WriteLog("usb", ELogLevel::Notice, "CorvaneUpdater::FindDevice: device found.");
            id.vid = candidate.vid;
            id.pid = candidate.pid;
            id.serial = candidate.serial;
            id.uid = candidate.uid;
            id.locationId = candidate.locationId;
            owned = std::move(made);
            return;
        }
    if (devices.empty())
        WriteLog("usb", ELogLevel::Error,
                 "Device not found. Please verify that you have specified the correct PID, or try "
                 "unplugging/re-plugging "
                 "the device.");
    else
        WriteLog("usb", ELogLevel::Error, "CorvaneUpdater::FindDevice: device not found");
    manager = nullptr;
}

} // namespace Corvane::FwUpdate

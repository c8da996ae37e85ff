#include "devicelib/FwUpdate/DFUUpdater.h"

#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/DfuInterface.h"
#include "corvaneusblib/src/DfuTransferStatus.h"
#include "corvaneusblib/src/IDeviceManager.h"
#include "devicelib/FwUpdate/DfuUpdateParameters.h"
#include "devicelib/FwUpdate/Progression.h"
#include "devicelib/FwUpdate/UpdateResult.h"
#include "logging/Log.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace Corvane::FwUpdate
{
namespace
{
} // namespace

DFUUpdater::DFUUpdater(uint16_t productId, Progression* progression, UpdateWaits waits)
    : IUpdater(productId, progression), waits(std::move(waits))
{
    if (progression != nullptr)
        progression->SetStatus(UnknownStatus, 0.0f);
}

int32_t DFUUpdater::Run(const UpdateParameters& given)
{
    DfuUpdateParameters parameters;
    static_cast<UpdateParameters&>(parameters) = given;
    if (const auto* dfu = dynamic_cast<const DfuUpdateParameters*>(&given))
        parameters = *dfu;

    std::error_code error;
    if (!std::filesystem::exists(parameters.imagePath, error))
    {
        WriteLog("usb.update", ELogLevel::Error, "FW file ", parameters.imagePath, " not found.");
        return PackagePathNotFound;
    }
    USB::IDeviceManager* manager = parameters.manager;
    const std::string deviceText = parameters.device.ToString();
    if (manager == nullptr)
    {
        WriteLog("usb.update", ELogLevel::Error, "Failed to get DFU interface.");
        WriteLog("usb.update", ELogLevel::Error, "Failed to enter DFU mode for device ", deviceText);
        return FailedToRestartInBootloader;
    }
    const double base = parameters.imageCount == 1 ? 0.0
                                                   : static_cast<double>(parameters.imageNumber) /
                                                         static_cast<double>(parameters.imageCount);

    if (parameters.enterDfuMode && manager->EnterDfuMode(parameters.device) != USB::Success)
    {
        manager->EndDfu(true);
        WriteLog("usb.update", ELogLevel::Error, "Failed to enter DFU mode for device ", deviceText);
        return FailedToRestartInBootloader;
    }
    std::weak_ptr<USB::DfuInterface> dfu = manager->GetDfuInterface(parameters.device);
    if (dfu.expired())
    {
        WriteLog("usb.update", ELogLevel::Error, "Failed to get DFU interface.");
        WriteLog("usb.update", ELogLevel::Error, "Failed to enter DFU mode for device ", deviceText);
        return FailedToRestartInBootloader;
    }
    if (parameters.delaySeconds > 0)
        waits.Sleep(std::chrono::seconds(parameters.delaySeconds));
    if (auto live = dfu.lock())
        if (live->LoadFirmwareFile(parameters.imagePath) != USB::Success)
        {
            WriteLog("usb.update", ELogLevel::Error, "Failed to load firmware file '", parameters.imagePath,
                     "' into memory.");
            return UpdateError;
        }
    if (manager->StartDfuDownload(static_cast<int32_t>(parameters.imageNumber), parameters.isLastImage) !=
        USB::Success)
    {
        manager->EndDfu(true);
        WriteLog("usb.update", ELogLevel::Error, "Failed to start firmware ", "download", " for device ",
                 deviceText);
        return UpdateError;
    }

    USB::DfuTransferStatus record;
    USB::DeviceStatus pollStatus = manager->GetDfuStatus(record);
    int32_t previousState = 8;
    auto unchanged = std::chrono::milliseconds(0);
    uint64_t inProgressPolls = 0;
    const auto watchdogLimit = waits.watchdog - waits.poll;
    for (;;)
    {
        waits.Sleep(waits.poll);
        if (pollStatus != USB::Success)
            break;
        if (record.state == USB::InProgress)
        {
            if (record.bytesTotal != 0 && progression != nullptr)
            {
                const double done = std::min(static_cast<double>(record.bytesDone) / record.bytesTotal, 1.0);
                progression->SetStatus(Installing, static_cast<float>(done / parameters.imageCount + base));
                SetStatusText("Update progress: " +
                              std::to_string(static_cast<int>(progression->GetStepProgression() * 100)) +
                              "%");
            }
            if (inProgressPolls % 20 == 0 && progression != nullptr)
                progression->Print();
            ++inProgressPolls;
        }
        else if (record.state != previousState)
            unchanged = std::chrono::milliseconds(0);
        else if (unchanged >= watchdogLimit)
        {
            WriteLog("usb.update", ELogLevel::Error, "The device is blocked in \"",
                     USB::DfuStateText(record.state), "\" during more than ", waits.watchdog.count() / 1000,
                     " seconds. FW Update is aborted.");
            return UpdateError;
        }
        else
            unchanged += waits.poll;
        previousState = record.state;
        pollStatus = manager->GetDfuStatus(record);
        if (pollStatus == USB::Success)
            lastDfuStatus = record.dfuStatus;
        if (record.state == USB::EnteringAppMode || record.state == USB::Finished ||
            record.state == USB::Failed)
            break;
    }
    if (progression != nullptr)
        progression->SetStatus(Done, 1.0f);

    std::string message;
    int32_t result = UpdateError;
    if (pollStatus != USB::Success)
        message = "Firmware download failed for device " + deviceText +
                  ". Reason: " + USB::DeviceStatusText(pollStatus);
    else
    {
        WriteLog("usb.update", ELogLevel::Notice, "Finished: ", USB::DfuStatusText(record.dfuStatus));
        if (record.state == USB::Failed)
            message = record.dfuStatus != 0 ? USB::DfuStatusText(record.dfuStatus)
                                            : "DFU Status is OK. The device may have been disconected.";
        else
        {
            message = "Firmware download successful for device " + deviceText;
            result = UpdateOk;
        }
    }
    manager->EndDfu(parameters.isLastImage);
    WriteLog("usb.update", result == UpdateOk ? ELogLevel::Notice : ELogLevel::Error, message);
    return result;
}

} // namespace Corvane::FwUpdate

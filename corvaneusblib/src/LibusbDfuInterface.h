#pragma once

#include "corvaneusblib/src/DfuInterface.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Corvane::USB
{

// DFU 1.1 over libusb: finds the DFU interface, asks a running device to switch to its DFU
// mode with the maker's class requests, downloads a file block by block (DFU_DNLOAD with
// DFU_GETSTATUS after each block), uploads the device image, and keeps the progress record.
class LibusbDfuInterface : public DfuInterface
{
public:
    static constexpr uint8_t kRequestOut = 0x21;
    static constexpr uint8_t kRequestIn = 0xA1;
    static constexpr uint8_t kDetachToDfu = 0xF2;
    static constexpr uint8_t kLeaveDfu = 0xF3;
    static constexpr uint8_t kPrepareDownload = 0xF4;
    static constexpr uint8_t kDfuDnload = 1;
    static constexpr uint8_t kDfuUpload = 2;
    static constexpr uint8_t kDfuGetStatus = 3;
    static constexpr uint16_t kUploadBlockSize = 64;
    // How long a device may answer busy after one block before the download gives up.
    static constexpr std::chrono::milliseconds DefaultBusyLimit{30000};

    LibusbDfuInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record);
    ~LibusbDfuInterface() override;

    DeviceStatus Open(const NativeDeviceRef& ref) override;
    void Close() override;
    DeviceStatus EnterDfuMode(bool& alreadyInDfuMode) override;
    std::string GetFirmwareFile() override;
    std::string GetOutputFile() override;
    DeviceStatus LoadFirmwareFile(const std::string& path) override;
    DeviceStatus LoadFirmwareFile(const std::wstring& path) override;
    DeviceStatus SaveUploadedImage(const std::string& path) override;
    DeviceStatus LeaveDfuMode(uint16_t interfaceNumber) override;
    DeviceStatus GetDfuStatus(DfuTransferStatus& out) override;
    DeviceStatus Upload(const std::string& path) override;
    DeviceStatus Download(const std::string& path, uint16_t value) override;
    DeviceStatus FindDfuInterface(uint16_t& interfaceNumber, bool& inDfuMode) override;

    uint8_t GetDfuInterfaceNumber() const { return dfuInterfaceNumber; }
    void SetBusyLimit(std::chrono::milliseconds limit) { busyLimit = limit; }

private:
    DeviceStatus DfuUpdateStatus(IUsbGenericIface& generic, uint16_t interfaceNumber);
    DeviceStatus DfuDownload(IUsbGenericIface& generic, uint16_t blockNumber, uint16_t length, uint8_t* data);
    DeviceStatus DownloadFile(IUsbGenericIface& generic, const std::string& path, uint16_t value);
    DeviceStatus UploadImage(IUsbGenericIface& generic, const std::string& path);
    // Polls the status while the device is busy, within the busy limit; false when it never settled.
    bool WaitWhileBusy(IUsbGenericIface& generic);
    uint16_t FindTransferSize(IUsbGenericIface& generic);
    DfuState CurrentState();
    void SetState(DfuState state);

    std::mutex fileMutex;
    std::string firmwareFile;
    std::string outputFile;
    uint8_t dfuInterfaceNumber = 0;
    std::chrono::milliseconds busyLimit = DefaultBusyLimit;

    // The progress record is written by the transfer thread and copied by readers.
    std::mutex statusMutex;
    DfuTransferStatus status;
    std::vector<uint8_t> image;
};

} // namespace Corvane::USB

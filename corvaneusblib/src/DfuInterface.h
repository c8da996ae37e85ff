#pragma once

#include "corvaneusblib/src/DfuTransferStatus.h"
#include "corvaneusblib/src/ICommunicationInterface.h"

#include <cstdint>
#include <string>

namespace Corvane::USB
{

// The DFU function of a device as the device manager and the firmware update drive it:
// switching to and from DFU mode, downloading and uploading images, and the progress record.
class DfuInterface : public ICommunicationInterface
{
public:
    using ICommunicationInterface::ICommunicationInterface;

    CommunicationType GetType() const override { return Dfu; }

    virtual DeviceStatus EnterDfuMode(bool& alreadyInDfuMode) = 0;
    virtual std::string GetFirmwareFile() = 0;
    virtual std::string GetOutputFile() = 0;
    virtual DeviceStatus LoadFirmwareFile(const std::string& path) = 0;
    virtual DeviceStatus LoadFirmwareFile(const std::wstring& path) = 0;
    virtual DeviceStatus SaveUploadedImage(const std::string& path) = 0;
    virtual DeviceStatus LeaveDfuMode(uint16_t interfaceNumber) = 0;
    virtual DeviceStatus GetDfuStatus(DfuTransferStatus& out) = 0;
    virtual DeviceStatus Upload(const std::string& path) = 0;
    virtual DeviceStatus Download(const std::string& path, uint16_t value) = 0;
    virtual DeviceStatus FindDfuInterface(uint16_t& interfaceNumber, bool& inDfuMode) = 0;
};

} // namespace Corvane::USB

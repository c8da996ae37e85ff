#pragma once
// A device manager whose DFU transfer follows a script of status records, for the DFU run.

#include "corvaneusblib/src/DfuInterface.h"
#include "corvaneusblib/src/IDeviceManager.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Corvane::FwUpdate::Testing
{

class FakeDfuInterface : public USB::DfuInterface
{
public:
    FakeDfuInterface() : DfuInterface(USB::InterfaceDescriptor(), nullptr) {}
    USB::DeviceStatus Open(const USB::NativeDeviceRef&) override { return USB::Success; }
    void Close() override {}
    USB::DeviceStatus EnterDfuMode(bool& already) override { return already = true, USB::Success; }
    std::string GetFirmwareFile() override { return loaded; }
    std::string GetOutputFile() override { return {}; }
    USB::DeviceStatus LoadFirmwareFile(const std::string& path) override
    {
        loaded = path;
        return loadStatus;
    }
    USB::DeviceStatus LoadFirmwareFile(const std::wstring&) override { return USB::InvalidParameter; }
    USB::DeviceStatus SaveUploadedImage(const std::string&) override { return USB::GenericFailure; }
    USB::DeviceStatus LeaveDfuMode(uint16_t) override { return USB::Success; }
    USB::DeviceStatus GetDfuStatus(USB::DfuTransferStatus&) override { return USB::GenericFailure; }
    USB::DeviceStatus Upload(const std::string&) override { return USB::GenericFailure; }
    USB::DeviceStatus Download(const std::string&, uint16_t) override { return USB::GenericFailure; }
    USB::DeviceStatus FindDfuInterface(uint16_t&, bool&) override { return USB::GenericFailure; }

    std::string loaded;
    USB::DeviceStatus loadStatus = USB::Success;
};

class FakeDeviceManager : public USB::IDeviceManager
{
public:
    FakeDeviceManager() : IDeviceManager(0, {}) {}

    void OnHotplugEvent(USB::UniqueDeviceIdentifier&, bool) override {}
    int32_t GetDeviceCount() override { return 1; }
    std::set<USB::UniqueDeviceIdentifier> GetDevices() override { return {}; }
    bool IsDevicePresent(const USB::UniqueDeviceIdentifier&) override { return present; }
    std::weak_ptr<USB::AudioInterface> GetAudioInterface(const USB::UniqueDeviceIdentifier&) override
    {
        return {};
    }
    std::weak_ptr<USB::DfuInterface> GetDfuInterface(const USB::UniqueDeviceIdentifier&) override
    {
        return dfu;
    }
    std::weak_ptr<USB::BulkInterface> GetBulkInterface(const USB::UniqueDeviceIdentifier&) override
    {
        return {};
    }
    std::weak_ptr<USB::BulkInterface> GetCollageDataInterface(const USB::UniqueDeviceIdentifier&) override
    {
        return {};
    }
    std::weak_ptr<USB::BulkInterface> GetRuredezevDataInterface(const USB::UniqueDeviceIdentifier&) override
    {
        return {};
    }
    std::weak_ptr<USB::LoaderInterface> GetLoaderInterface(const USB::UniqueDeviceIdentifier&) override
    {
        return {};
    }
    USB::DeviceStatus GetDeviceDescriptor(const std::string&, USB::libusb_device_descriptor&) override
    {
        return USB::GenericFailure;
    }
    USB::DeviceStatus EnterDfuMode(const USB::UniqueDeviceIdentifier&) override
    {
        ++enterCalls;
        return enterStatus;
    }
    USB::DeviceStatus StartDfuDownload(int32_t imageNumber, bool) override
    {
        started.push_back(imageNumber);
        return startStatus;
    }
    USB::DeviceStatus StartDfuUpload() override { return USB::GenericFailure; }
    // Each poll takes the next record of the script; the last one repeats.
    USB::DeviceStatus GetDfuStatus(USB::DfuTransferStatus& out) override
    {
        ++polls;
        if (failPollAt != 0 && polls >= failPollAt)
            return USB::InvalidDevice;
        if (script.empty())
            return USB::GenericFailure;
        out = script.front();
        if (onPoll)
            onPoll(polls);
        if (script.size() > 1)
            script.pop_front();
        return USB::Success;
    }
    USB::DeviceStatus EndDfu(bool leave) override
    {
        ended.push_back(leave);
        return USB::Success;
    }
    bool IsInDfuMode() override { return true; }
    bool RefreshDevices() override { return true; }

    std::shared_ptr<FakeDfuInterface> dfu = std::make_shared<FakeDfuInterface>();
    std::deque<USB::DfuTransferStatus> script;
    std::function<void(int)> onPoll;
    int polls = 0;
    int failPollAt = 0;
    int enterCalls = 0;
    bool present = true;
    USB::DeviceStatus enterStatus = USB::Success;
    USB::DeviceStatus startStatus = USB::Success;
    std::vector<int32_t> started;
    std::vector<bool> ended;
};

} // namespace Corvane::FwUpdate::Testing

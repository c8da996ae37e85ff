#pragma once

#include "corvaneusblib/src/IDeviceManager.h"

namespace Corvane::USB
{

// The device manager of a process that must not touch USB: no device, no binding, no
// hotplug; every DFU step succeeds without doing anything.
class NullDeviceManager : public IDeviceManager
{
public:
    static constexpr int32_t Kind = 4;

    NullDeviceManager() : IDeviceManager(Kind, {}) {}

    void OnHotplugEvent(UniqueDeviceIdentifier&, bool) override {}
    int32_t GetDeviceCount() override { return 0; }
    std::set<UniqueDeviceIdentifier> GetDevices() override { return {}; }
    bool IsDevicePresent(const UniqueDeviceIdentifier&) override { return false; }
    std::weak_ptr<AudioInterface> GetAudioInterface(const UniqueDeviceIdentifier&) override { return {}; }
    std::weak_ptr<DfuInterface> GetDfuInterface(const UniqueDeviceIdentifier&) override { return {}; }
    std::weak_ptr<BulkInterface> GetBulkInterface(const UniqueDeviceIdentifier&) override { return {}; }
    std::weak_ptr<BulkInterface> GetCollageDataInterface(const UniqueDeviceIdentifier&) override
    {
        return {};
    }
    std::weak_ptr<BulkInterface> GetRuredezevDataInterface(const UniqueDeviceIdentifier&) override
    {
        return {};
    }
    std::weak_ptr<LoaderInterface> GetLoaderInterface(const UniqueDeviceIdentifier&) override { return {}; }
    DeviceStatus GetDeviceDescriptor(const std::string&, libusb_device_descriptor&) override
    {
        return Success;
    }
    DeviceStatus EnterDfuMode(const UniqueDeviceIdentifier&) override { return Success; }
    DeviceStatus StartDfuDownload(int32_t, bool) override { return Success; }
    DeviceStatus StartDfuUpload() override { return Success; }
    DeviceStatus GetDfuStatus(DfuTransferStatus&) override { return Success; }
    DeviceStatus EndDfu(bool) override { return Success; }
    bool IsInDfuMode() override { return true; }
    bool RefreshDevices() override { return true; }
};

} // namespace Corvane::USB

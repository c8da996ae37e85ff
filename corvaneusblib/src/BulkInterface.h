#pragma once

#include "corvaneusblib/src/ICommunicationInterface.h"

#include <cstdint>

namespace Corvane::USB
{

// A vendor data interface of a device (class 0xFF, subclass 0 or 1). Opening it claims the
// interface, learns its two endpoints and drains what the device still had queued, so that
// the next exchange starts clean.
class BulkInterface : public ICommunicationInterface
{
public:
    static constexpr int32_t DrainBufferSize = 1024;
    static constexpr uint32_t DrainTimeoutMs = 1;

    BulkInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record);
    ~BulkInterface() override;

    DeviceStatus Open(const NativeDeviceRef& ref) override;
    void Close() override;
    CommunicationType GetType() const override { return Bulk; }
    bool IsOpened() const override;

    uint8_t GetFirstEndpoint() const { return firstEndpoint; }
    uint8_t GetSecondEndpoint() const { return secondEndpoint; }

private:
    uint8_t firstEndpoint = 0;
    uint8_t secondEndpoint = 0;
};

} // namespace Corvane::USB

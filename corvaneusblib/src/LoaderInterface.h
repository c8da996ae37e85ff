#pragma once

#include "corvaneusblib/src/ICommunicationInterface.h"

namespace Corvane::USB
{

// The vendor loader interface of a device (class 0xFF, subclass 6, protocol 5). It carries no
// protocol of its own: opening it checks that the device can be opened and closes it again.
class LoaderInterface : public ICommunicationInterface
{
public:
    LoaderInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record);
    ~LoaderInterface() override;

    DeviceStatus Open(const NativeDeviceRef& ref) override;
    void Close() override;
    CommunicationType GetType() const override { return Loader; }
    bool IsOpened() const override { return true; }
};

} // namespace Corvane::USB

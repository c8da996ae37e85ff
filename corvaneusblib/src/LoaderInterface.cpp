#include "corvaneusblib/src/LoaderInterface.h"

#include "corvaneusblib/src/LibusbInterface.h"
#include "logging/Log.h"

namespace Corvane::USB
{

LoaderInterface::LoaderInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record)
    : ICommunicationInterface(descriptor, record)
{
}

LoaderInterface::~LoaderInterface()
{
    if (auto generic = SetGenericInterface(nullptr))
        generic->Close();
}

DeviceStatus LoaderInterface::Open(const NativeDeviceRef& ref)
{
    auto generic = std::make_shared<LibusbInterface>(deviceRecord, ref.device);
    SetGenericInterface(generic);
    const DeviceStatus status = generic->Open();
    if (status != Success)
        WriteLog("bulk", ELogLevel::Error, "LoaderInterface::Open: Failed to open loader interface - ",
                 IUsbGenericIface::GetStatusString(status));
    Close();
    return status;
}

void LoaderInterface::Close()
{
    if (auto generic = GetGenericInterface())
        generic->Close();
}

} // namespace Corvane::USB

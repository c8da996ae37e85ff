#include "corvaneusblib/src/BulkInterface.h"

#include "corvaneusblib/src/LibusbInterface.h"
#include "logging/Log.h"

#include <vector>

namespace Corvane::USB
{

namespace
{

bool IsBound(const std::shared_ptr<IUsbGenericIface>& generic)
{
    return generic && generic->GetNativeDevice().device != nullptr;
}

} // namespace

BulkInterface::BulkInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record)
    : ICommunicationInterface(descriptor, record)
{
}

BulkInterface::~BulkInterface()
{
    if (auto generic = SetGenericInterface(nullptr))
    {
        generic->ReleaseInterface(interfaceDescriptor.bInterfaceNumber);
        generic->Close();
    }
}

DeviceStatus BulkInterface::Open(const NativeDeviceRef& ref)
{
    if (IsBound(GetGenericInterface()))
        return Success;
    auto generic = std::make_shared<LibusbInterface>(deviceRecord, ref.device);
    SetGenericInterface(generic);
    DeviceStatus status = generic->Open();
    if (status != Success)
    {
        WriteLog("bulk", ELogLevel::Error, "BulkInterface::Open: Failed to open bulk interface - ",
                 IUsbGenericIface::GetStatusString(status));
        return status;
    }
    status = generic->ClaimInterface(0, interfaceDescriptor.bInterfaceNumber, firstEndpoint, secondEndpoint);
    if (status != Success)
    {
        WriteLog("bulk", ELogLevel::Error,
                 "BulkInterface::Open: Failed to claim bulk interface, it may already be claimed by "
                 "another process - ",
                 IUsbGenericIface::GetStatusString(status));
        return status;
    }
    std::vector<uint8_t> buffer(DrainBufferSize, 0);
    int32_t received = 0;
    if (generic->BulkTransfer(firstEndpoint, buffer.data(), DrainBufferSize, received, DrainTimeoutMs) !=
        Success)
        return Success;
    do
    {
        WriteLog("bulk", ELogLevel::Warning, "BulkInterface::Open: unexpected ", received, " bytes received");
        received = 0;
    } while (generic->BulkTransfer(firstEndpoint, buffer.data(), DrainBufferSize, received, DrainTimeoutMs) ==
             Success);
    WriteLog("bulk", ELogLevel::Warning, "BulkInterface::Open: unexpected data received");
    return Success;
}

void BulkInterface::Close()
{
    if (auto generic = GetGenericInterface())
    {
        generic->ReleaseInterface(interfaceDescriptor.bInterfaceNumber);
        generic->Close();
    }
}

bool BulkInterface::IsOpened() const
{
    return deviceRecord != nullptr && deviceRecord->HasHandle() &&
           !deviceRecord->GetIdentifier().uid.empty() && IsBound(GetGenericInterface());
}

} // namespace Corvane::USB

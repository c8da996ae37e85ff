#include "corvaneusblib/src/LibusbDfuInterface.h"

#include "corvaneusblib/src/LibusbInterface.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "logging/Log.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace Corvane::USB
{

namespace
{

constexpr uint8_t kDfuClass = 0xFE;
constexpr uint8_t kDfuSubClass = 1;
constexpr uint32_t kNoTimeout = 0;

bool IsBound(const std::shared_ptr<IUsbGenericIface>& generic)
{
    return generic && generic->GetNativeDevice().device != nullptr;
}

// wchar_t holds UTF-32 here.
std::string WideToUtf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t wc : text)
    {
        auto c = static_cast<uint32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

LibusbDfuInterface::LibusbDfuInterface(const InterfaceDescriptor& descriptor, DeviceRecord* record)
    : DfuInterface(descriptor, record)
{
}

LibusbDfuInterface::~LibusbDfuInterface()
{
    SetGenericInterface(nullptr);
}

DeviceStatus LibusbDfuInterface::Open(const NativeDeviceRef& ref)
{
    if (IsBound(GetGenericInterface()))
        return Success;
    auto generic = std::make_shared<LibusbInterface>(deviceRecord, ref.device);
    SetGenericInterface(generic);
    {
        std::lock_guard lock(statusMutex);
        status = DfuTransferStatus();
        image.clear();
    }
    DeviceStatus result = generic->Open();
    if (result != Success)
    {
        WriteLog("dfu", ELogLevel::Error, "LibusbDfuInterface::Open: Failed to open bulk interface - ",
                 IUsbGenericIface::GetStatusString(result));
        return result;
    }
    uint16_t number = 0;
    bool inDfuMode = false;
    generic->FindDfuInterface(number, inDfuMode);
    dfuInterfaceNumber = static_cast<uint8_t>(number);
    uint8_t first = 0;
    uint8_t second = 0;
    result = generic->ClaimInterface(0, dfuInterfaceNumber, first, second);
    if (result != Success)
    {
        WriteLog("dfu", ELogLevel::Error, "LibusbDfuInterface::Open: Failed to claim dfu interface - ",
                 IUsbGenericIface::GetStatusString(result));
        return result;
    }
    return Success;
}

void LibusbDfuInterface::Close()
{
    if (auto generic = GetGenericInterface())
        generic->ReleaseInterface(dfuInterfaceNumber);
}

DeviceStatus LibusbDfuInterface::EnterDfuMode(bool& alreadyInDfuMode)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return GenericFailure;
    uint16_t number = 0;
    bool inDfuMode = false;
    const DeviceStatus found = generic->FindDfuInterface(number, inDfuMode);
    if (found != Success)
    {
        WriteLog("dfu", ELogLevel::Error, "could not find the DFU interface");
        return found;
    }
    if (inDfuMode)
    {
        alreadyInDfuMode = true;
        return Success;
    }
    int32_t moved = 0;
    return generic->ControlTransfer(kRequestOut, kDetachToDfu, 0, number, nullptr, 0, moved, kNoTimeout);
}

std::string LibusbDfuInterface::GetFirmwareFile()
{
    std::lock_guard lock(fileMutex);
    return firmwareFile;
}

std::string LibusbDfuInterface::GetOutputFile()
{
    std::lock_guard lock(fileMutex);
    return outputFile;
}

DeviceStatus LibusbDfuInterface::LoadFirmwareFile(const std::string& path)
{
    if (path.empty() || !std::ifstream(path, std::ios::binary).is_open())
        return InvalidParameter;
    std::lock_guard lock(fileMutex);
    firmwareFile = path;
    return Success;
}

DeviceStatus LibusbDfuInterface::LoadFirmwareFile(const std::wstring& path)
{
    return LoadFirmwareFile(WideToUtf8(path));
}

DeviceStatus LibusbDfuInterface::SaveUploadedImage(const std::string& path)
{
    {
        std::lock_guard lock(fileMutex);
        outputFile = path;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
    {
        WriteLog("dfu", ELogLevel::Error, "Failed to open output data file.");
        return GenericFailure;
    }
    if (!GetGenericInterface())
        return GenericFailure;
    std::vector<uint8_t> copy;
    {
        std::lock_guard lock(statusMutex);
        copy = image;
    }
    out.write(reinterpret_cast<const char*>(copy.data()), static_cast<std::streamsize>(copy.size()));
    out.flush();
    return out ? Success : GenericFailure;
}

DeviceStatus LibusbDfuInterface::LeaveDfuMode(uint16_t interfaceNumber)
{
    auto generic = GetGenericInterface();
    if (!generic || dynamic_cast<LibusbInterface*>(generic.get()) == nullptr)
        return GenericFailure;
    if (deviceRecord == nullptr || !deviceRecord->HasHandle())
    {
        WriteLog("usb", ELogLevel::Error, "can t call claim interface with NULL handle");
        return InvalidDevice;
    }
    int32_t moved = 0;
    const DeviceStatus result =
        generic->ControlTransfer(kRequestOut, kLeaveDfu, 0, 0, nullptr, 0, moved, kNoTimeout);
    {
        std::lock_guard lock(statusMutex);
        status.bytesDone = 0;
        status.bytesTotal = 0xFFFFFFFFu;
    }
    DfuUpdateStatus(*generic, interfaceNumber);
    return result;
}

DeviceStatus LibusbDfuInterface::GetDfuStatus(DfuTransferStatus& out)
{
    if (!GetGenericInterface())
        return GenericFailure;
    std::lock_guard lock(statusMutex);
    out = status;
    return Success;
}

DeviceStatus LibusbDfuInterface::Upload(const std::string& path)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return GenericFailure;
    return UploadImage(*generic, path);
}

DeviceStatus LibusbDfuInterface::Download(const std::string& path, uint16_t value)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return GenericFailure;
    return DownloadFile(*generic, path, value);
}

DeviceStatus LibusbDfuInterface::FindDfuInterface(uint16_t& interfaceNumber, bool& inDfuMode)
{
    auto generic = GetGenericInterface();
    if (!generic)
        return GenericFailure;
    return generic->FindDfuInterface(interfaceNumber, inDfuMode);
}

DfuState LibusbDfuInterface::CurrentState()
{
    std::lock_guard lock(statusMutex);
    return status.state;
}

void LibusbDfuInterface::SetState(DfuState state)
{
    std::lock_guard lock(statusMutex);
    status.state = state;
}

DeviceStatus LibusbDfuInterface::DfuUpdateStatus(IUsbGenericIface& generic, uint16_t interfaceNumber)
{
    if (deviceRecord == nullptr || !deviceRecord->HasHandle())
    {
        WriteLog("usb", ELogLevel::Error, "DfuUpdateStatus: Failed to get libusb handle.");
        return GenericFailure;
    }
    uint8_t reply[6] = {};
    int32_t moved = 0;
    const DeviceStatus result = generic.ControlTransfer(kRequestIn, kDfuGetStatus, 0, interfaceNumber, reply,
                                                        sizeof reply, moved, kNoTimeout);
    DfuTransferStatus copy;
    {
        std::lock_guard lock(statusMutex);
        if (result == Success && moved == 6)
        {
            status.dfuStatus = reply[0];
            status.state = DfuStateFromDevice(reply[4], status.state);
        }
        else
            status.state = Failed;
        copy = status;
    }
    WriteLog("usb", ELogLevel::Debug, "state: ", DfuStateText(copy.state), " transferred: ", copy.bytesDone,
             " status byte: ", static_cast<char>(copy.dfuStatus), "/", copy.bytesTotal);
    return result;
}

DeviceStatus LibusbDfuInterface::DfuDownload(IUsbGenericIface& generic, uint16_t blockNumber, uint16_t length,
                                             uint8_t* data)
{
    if (length == 0 && data != nullptr)
        return InvalidParameter;
    auto& log = *CSingleton<CLog>::getInstance();
    if (log.GetFilter() && log.GetFilter()->shouldLog("usb", static_cast<ELogLevel>(0)))
    {
        std::ostringstream bytes;
        if (data != nullptr)
            for (uint16_t i = 0; i < length; ++i)
                bytes << std::hex << std::setw(2) << std::setfill('0') << static_cast<unsigned>(data[i])
                      << ' ';
        WriteLog("usb", ELogLevel::Debug, "DfuDownload: sending block ", blockNumber, " (size=", length,
                 "), Data: ", bytes.str());
    }
    int32_t moved = 0;
    return generic.ControlTransfer(kRequestOut, kDfuDnload, blockNumber, 0, data, length, moved, kNoTimeout);
}

uint16_t LibusbDfuInterface::FindTransferSize(IUsbGenericIface& generic)
{
    libusb_device_descriptor descriptor{};
    if (generic.GetRawDeviceDescriptor(descriptor) != Success)
        return 0;
    auto binding = LibusbWrapper::GetLibusb();
    for (uint8_t c = 0; c < descriptor.bNumConfigurations; ++c)
    {
        libusb_config_descriptor* config = nullptr;
        if (generic.GetRawConfigDescriptor(c, config) != Success || config == nullptr)
        {
            if (config != nullptr)
                binding->libusb_free_config_descriptor(config);
            continue;
        }
        uint16_t size = 0;
        bool found = false;
        for (int i = 0; i < config->bNumInterfaces && !found && config->interface != nullptr; ++i)
        {
            const libusb_interface& entry = config->interface[i];
            for (int a = 0; a < entry.num_altsetting && !found && entry.altsetting != nullptr; ++a)
            {
                const libusb_interface_descriptor& alt = entry.altsetting[a];
                if (alt.bInterfaceClass != kDfuClass || alt.bInterfaceSubClass != kDfuSubClass)
                    continue;
                found = true;
                if (alt.extra != nullptr && alt.extra_length >= 7)
                    size = static_cast<uint16_t>(alt.extra[5] | (alt.extra[6] << 8));
            }
        }
        binding->libusb_free_config_descriptor(config);
        if (found)
            return size;
    }
    return 0;
}

bool LibusbDfuInterface::WaitWhileBusy(IUsbGenericIface& generic)
{
    const auto deadline = std::chrono::steady_clock::now() + busyLimit;
    DfuUpdateStatus(generic, 0);
    while (CurrentState() == Busy)
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        DfuUpdateStatus(generic, 0);
    }
    return true;
}

DeviceStatus LibusbDfuInterface::DownloadFile(IUsbGenericIface& generic, const std::string& path,
                                              uint16_t value)
{
    const uint16_t blockSize = FindTransferSize(generic);
    if (blockSize == 0)
        return NotAllowed;
    std::vector<uint8_t> buffer(blockSize, 0);
    {
        std::lock_guard lock(statusMutex);
        image.assign(blockSize, 0);
        status.state = InProgress;
        status.bytesDone = 0;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
    {
        std::fputs("Error: Failed to open input data file.\n", stderr);
        return IoError;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    if (!file || end < 0)
    {
        std::fputs("Error: Failed to discover input data file size.\n", stderr);
        return IoError;
    }
    file.seekg(0, std::ios::beg);
    if (!file)
    {
        std::fputs("Error: Failed to input file pointer.\n", stderr);
        return IoError;
    }
    const auto size = static_cast<uint32_t>(end);
    {
        std::lock_guard lock(statusMutex);
        status.bytesDone = 0;
        status.bytesTotal = size;
    }
    const uint32_t fullBlocks = size / blockSize;
    const uint32_t rest = size % blockSize;
    std::printf(
        "... Downloading image (%s) to device. Number of blocks to send: %d, Total size: %d, Blocks size: "
        "%d\n",
        path.c_str(), static_cast<int>(fullBlocks + (rest != 0 ? 1 : 0)), static_cast<int>(size),
        static_cast<int>(blockSize));
    std::fflush(stdout);

    int32_t moved = 0;
    generic.ControlTransfer(kRequestOut, kPrepareDownload, value, 0, nullptr, 0, moved, kNoTimeout);

    auto fail = [this]()
    {
        SetState(Failed);
        std::puts("... Download failed!");
        std::fflush(stdout);
        return GenericFailure;
    };
    // Sends one block and waits for the device to take it; a block the device did not take
    // ends the download, and the ending block is never sent after it.
    auto sendBlock = [&](uint16_t number, uint16_t length, const char* what)
    {
        const DeviceStatus sent = DfuDownload(generic, number, length, buffer.data());
        if (sent != Success)
        {
            WriteLog("usb", ELogLevel::Error, "Failed to send block ", number, what, " (size=", length,
                     "). Status: ", IUsbGenericIface::GetStatusString(sent));
            return false;
        }
        if (!WaitWhileBusy(generic))
        {
            WriteLog("usb", ELogLevel::Error, "Device still busy after block ", number);
            return false;
        }
        std::lock_guard lock(statusMutex);
        status.bytesDone += length;
        return status.state != Failed;
    };

    uint16_t blockNumber = 0;
    for (uint32_t i = 0; i < fullBlocks; ++i)
    {
        std::fill(buffer.begin(), buffer.end(), 0);
        file.read(reinterpret_cast<char*>(buffer.data()), blockSize);
        if (!sendBlock(blockNumber, blockSize, ""))
            return fail();
        ++blockNumber;
    }
    if (rest != 0)
    {
        std::fill(buffer.begin(), buffer.end(), 0);
        file.read(reinterpret_cast<char*>(buffer.data()), rest);
        if (!sendBlock(blockNumber, static_cast<uint16_t>(rest), " (last block)"))
            return fail();
        ++blockNumber;
    }
    const DeviceStatus ended = DfuDownload(generic, blockNumber, 0, nullptr);
    if (ended != Success)
        WriteLog("usb", ELogLevel::Error, "Failed to send block ", blockNumber,
                 " (0 length ending block). Status: ", IUsbGenericIface::GetStatusString(ended));
    DfuUpdateStatus(generic, 0);
    if (ended != Success)
    {
        SetState(Failed);
        std::puts("... Download failed");
        std::fflush(stdout);
        return GenericFailure;
    }
    SetState(Finished);
    std::puts("... Download complete");
    std::fflush(stdout);
    return Success;
}

DeviceStatus LibusbDfuInterface::UploadImage(IUsbGenericIface& generic, const std::string& path)
{
    std::vector<uint8_t> buffer(256, 0);
    std::printf("... Uploading image (%s) from device\n", path.c_str());
    std::fflush(stdout);
    SetState(InProgress);
    // A failed request counts as an empty reply: it ends the upload.
    auto uploadBlock = [&](uint16_t n)
    {
        int32_t moved = 0;
        const DeviceStatus result = generic.ControlTransfer(kRequestIn, kDfuUpload, n, 0,
                                                            buffer.data() + size_t{n} * kUploadBlockSize,
                                                            kUploadBlockSize, moved, kNoTimeout);
        return result == Success && moved > 0;
    };
    uint16_t n = 0;
    bool carried = uploadBlock(n);
    while (carried && n < 0xFFFF)
    {
        DfuUpdateStatus(generic, 0);
        ++n;
        if (buffer.size() < size_t{n + 1u} * kUploadBlockSize)
            buffer.resize(size_t{n + 1u} * kUploadBlockSize, 0);
        carried = uploadBlock(n);
    }
    buffer.resize(size_t{n} * kUploadBlockSize);
    std::lock_guard lock(statusMutex);
    image = std::move(buffer);
    status.state = Finished;
    return Success;
}

} // namespace Corvane::USB

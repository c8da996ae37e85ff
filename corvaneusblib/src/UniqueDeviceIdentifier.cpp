#include "corvaneusblib/src/UniqueDeviceIdentifier.h"

#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"
#include "logging/Log.h"

#include <cctype>
#include <cstdio>
#include <istream>
#include <ostream>
#include <regex>
#include <sstream>
#include <tuple>

namespace Corvane::USB
{

namespace
{

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string PointerText(const void* pointer)
{
    std::ostringstream out;
    out << pointer;
    return out.str();
}

void FillFromDevice(UniqueDeviceIdentifier& id, libusb_device* device,
                    const libusb_device_descriptor& descriptor)
{
    id.vid = descriptor.idVendor;
    id.pid = descriptor.idProduct;
    id.locationId = GetLocationId(device);
    id.uid = PointerText(device);
}

} // namespace

UniqueDeviceIdentifier::UniqueDeviceIdentifier(libusb_device* device)
{
    libusb_device_descriptor descriptor{};
    LibusbWrapper::GetLibusb()->libusb_get_device_descriptor(device, &descriptor);
    FillFromDevice(*this, device, descriptor);
    WriteLog("usb", ELogLevel::Info, "Open device to create device identifier: ", ToString());
}

UniqueDeviceIdentifier::UniqueDeviceIdentifier(libusb_device* device,
                                               const libusb_device_descriptor& descriptor)
{
    FillFromDevice(*this, device, descriptor);
    WriteLog("device", ELogLevel::Info, "Open device to create device identifier: ", ToString());
}

std::string UniqueDeviceIdentifier::ToString() const
{
    std::ostringstream out;
    out << *this;
    return out.str();
}

bool UniqueDeviceIdentifier::operator==(const UniqueDeviceIdentifier& other) const
{
    const bool sameModel = vid == other.vid && pid == other.pid;
    if (!serial.empty() && !other.serial.empty())
        return sameModel && EqualIgnoringCase(serial, other.serial);
    if (!locationId.empty() && !other.locationId.empty())
        return sameModel && EqualIgnoringCase(locationId, other.locationId);
    return sameModel && EqualIgnoringCase(uid, other.uid);
}

bool UniqueDeviceIdentifier::operator<(const UniqueDeviceIdentifier& other) const
{
    return std::tie(vid, pid, serial, locationId) <
           std::tie(other.vid, other.pid, other.serial, other.locationId);
}

std::string GetLocationId(libusb_device* device)
{
    auto libusb = LibusbWrapper::GetLibusb();
    char bus[8];
    std::snprintf(bus, sizeof(bus), "%02X", static_cast<unsigned>(libusb->libusb_get_bus_number(device)));
    std::string text(bus);
    const auto firstOther = text.find_first_not_of('0');
    text = firstOther == std::string::npos ? std::string("00") : text.substr(firstOther);
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    constexpr int kMaxPorts = 6;
    uint8_t ports[kMaxPorts] = {};
    const int count = libusb->libusb_get_port_numbers(device, ports, kMaxPorts);
    for (int i = 0; i < kMaxPorts; ++i)
    {
        const unsigned port = (count > 0 && i < count) ? ports[i] : 0;
        text += std::to_string(port);
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const UniqueDeviceIdentifier& id)
{
    std::ostringstream text;
    text << "{ "
         << "vid: 0x" << std::hex << static_cast<uint32_t>(id.vid) << ", pid: 0x"
         << static_cast<uint32_t>(id.pid) << ", uid: " << id.uid << ", locationId: " << id.locationId << " }";
    return out << text.str();
}

std::istream& operator>>(std::istream& in, UniqueDeviceIdentifier& id)
{
    static const std::regex withSerial(
        "vid: 0x(.*), pid: 0x(.*), serial: (.*), uid: (.*), locationId: ([0-9]*)");
    static const std::regex withoutSerial("vid: 0x(.*), pid: 0x(.*), uid: (.*), locationId: ([0-9]*)");
    std::string line;
    std::getline(in, line);
    std::smatch match;
    if (std::regex_search(line, match, withSerial))
    {
        const int vid = std::stoi(match[1].str(), nullptr, 16);
        const int pid = std::stoi(match[2].str(), nullptr, 16);
        id.vid = vid;
        id.pid = pid;
        id.uid = match[4].str();
        id.locationId = match[5].str();
    }
    else if (std::regex_search(line, match, withoutSerial))
    {
        const int vid = std::stoi(match[1].str(), nullptr, 16);
        const int pid = std::stoi(match[2].str(), nullptr, 16);
        id.vid = vid;
        id.pid = pid;
        id.uid = match[3].str();
        id.locationId = match[4].str();
    }
    return in;
}

} // namespace Corvane::USB

#include "FakeLibusb.h"
#include "corvaneusblib/src/DeviceStatus.h"
#include "corvaneusblib/src/IUsbGenericIface.h"
#include "corvaneusblib/src/UniqueDeviceIdentifier.h"
#include "corvaneusblib/src/libusb_wrapper/LibusbWrapper.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

using namespace Corvane::USB;
using Corvane::USB::Testing::FakeLibusb;

namespace
{

UniqueDeviceIdentifier Id(int32_t vid, int32_t pid, std::string uid, std::string serial, std::string location)
{
    UniqueDeviceIdentifier id;
    id.vid = vid;
    id.pid = pid;
    id.uid = std::move(uid);
    id.serial = std::move(serial);
    id.locationId = std::move(location);
    return id;
}

std::string Text(const UniqueDeviceIdentifier& id)
{
    std::ostringstream out;
    out << id;
    return out.str();
}

} // namespace

TEST(DeviceStatus, LibusbResultsMapOntoStatuses)
{
    const std::map<int, DeviceStatus> table = {
        {0, Success},         {-1, IoError},         {-2, InvalidParameter}, {-3, NotAllowed},
        {-4, InvalidDevice},  {-5, EntityNotFound},  {-6, ResourceInUse},    {-7, Timeout},
        {-8, GenericFailure}, {-9, GenericFailure},  {-10, GenericFailure},  {-11, NoMemory},
        {-12, NotSupported},  {-99, GenericFailure}, {5, GenericFailure},
    };
    for (const auto& [result, status] : table)
        EXPECT_EQ(DeviceStatusFromLibusb(result), status) << result;
    EXPECT_STREQ(IUsbGenericIface::GetStatusString(DeviceBusy), "Device is busy");
    EXPECT_STREQ(IUsbGenericIface::GetStatusString(IoError), "IO Error");
}

TEST(UniqueDeviceIdentifier, TextForm)
{
    EXPECT_EQ(Text(UniqueDeviceIdentifier()), "{ vid: 0xffffffff, pid: 0xffffffff, uid: , locationId:  }");
    EXPECT_EQ(Text(Id(0x2F1C, 44802, "0x5581", "SN1", "14120000")),
              "{ vid: 0x2f1c, pid: 0xaf02, uid: 0x5581, locationId: 14120000 }");
    EXPECT_EQ(Id(1, 2, "u", "s", "l").ToString(), Text(Id(1, 2, "u", "s", "l")));
    EXPECT_EQ(DeviceIdentifier(0x2F1C, 0xAF02).ToString(), "{ vid: 0x2f1c, pid: 0xaf02 }");
}

TEST(UniqueDeviceIdentifier, EqualityTriesSerialThenLocationThenUid)
{
    struct Case
    {
        UniqueDeviceIdentifier a, b;
        bool equal;
    };
    const Case cases[] = {
        {Id(1, 2, "u1", "ab12", "1"), Id(1, 2, "u2", "AB12", "2"), true},
        {Id(1, 2, "u", "ab12", "1"), Id(1, 2, "u", "cd34", "1"), false},
        {Id(1, 2, "u1", "ab12", "14a"), Id(1, 2, "u2", "", "14A"), true},
        {Id(1, 2, "u1", "ab12", "14"), Id(1, 2, "u1", "", ""), true},
        {Id(1, 2, "u1", "", "14"), Id(1, 2, "U2", "", ""), false},
        {Id(1, 2, "0xAB", "", ""), Id(1, 2, "0xab", "", ""), true},
        {Id(1, 2, "u", "s", "l"), Id(1, 3, "u", "s", "l"), false},
        {UniqueDeviceIdentifier(), UniqueDeviceIdentifier(), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
}

TEST(UniqueDeviceIdentifier, OrderIgnoresTheUid)
{
    EXPECT_TRUE(Id(1, 44802, "z", "z", "9") < Id(1, 44804, "a", "a", "0"));
    const auto a = Id(1, 2, "u1", "s", "l");
    const auto b = Id(1, 2, "u2", "s", "l");
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    std::set<UniqueDeviceIdentifier> keys{Id(1, 2, "", "ab12", ""), Id(1, 2, "", "AB12", "")};
    EXPECT_EQ(keys.size(), 2u) << "the serial's case counts in the order";
}

TEST(UniqueDeviceIdentifier, ParseReadsBothTextForms)
{
    const auto original = Id(0x2F1C, 44802, "0x55d0c8", "kept", "14120000");
    UniqueDeviceIdentifier read;
    read.serial = "previous";
    std::istringstream in(Text(original) + "\n");
    in >> read;
    EXPECT_EQ(read.vid, original.vid);
    EXPECT_EQ(read.pid, original.pid);
    EXPECT_EQ(read.uid, original.uid);
    EXPECT_EQ(read.locationId, original.locationId);
    EXPECT_EQ(read.serial, "previous");

    std::istringstream withSerial("{ vid: 0x1, pid: 0xaf04, serial: XYZ, uid: 0x1234, locationId: 3100 }");
    withSerial >> read;
    EXPECT_EQ(read.pid, 0xAF04);
    EXPECT_EQ(read.uid, "0x1234");
    EXPECT_EQ(read.locationId, "3100");
    EXPECT_EQ(read.serial, "previous") << "the serial in the text is not taken over";

    std::istringstream garbage("not an identifier");
    garbage >> read;
    EXPECT_EQ(read.pid, 0xAF04);

    std::istringstream defaults(Text(UniqueDeviceIdentifier()));
    EXPECT_THROW(defaults >> read, std::out_of_range);
    EXPECT_EQ(read.pid, 0xAF04) << "a failed parse leaves the identifier whole";
    std::istringstream empty("vid: 0x, pid: 0x1, uid: , locationId: ");
    EXPECT_THROW(empty >> read, std::invalid_argument);
}

TEST(UniqueDeviceIdentifier, LocationFromBusAndPorts)
{
    auto fake = std::make_shared<FakeLibusb>();
    LibusbWrapper::InstallLibusb(fake);
    struct Case
    {
        uint8_t bus;
        std::vector<uint8_t> ports;
        int portsResult;
        std::string location;
    };
    const Case cases[] = {
        {20, {1, 2}, 0, "14120000"},           {0, {}, 0, "00000000"},  {26, {3}, 0, "1a300000"},
        {1, {1, 2, 3, 4, 5, 6}, 0, "1123456"}, {2, {7}, -8, "2000000"}, {255, {12}, 0, "ff1200000"},
    };
    for (const auto& c : cases)
    {
        fake->busNumber = c.bus;
        fake->ports = c.ports;
        fake->portsResult = c.portsResult;
        EXPECT_EQ(GetLocationId(fake->Device()), c.location) << int(c.bus);
    }

    fake->busNumber = 20;
    fake->ports = {1, 2};
    fake->portsResult = 0;
    const UniqueDeviceIdentifier id(fake->Device());
    EXPECT_EQ(id.vid, 0x2F1C);
    EXPECT_EQ(id.pid, 44802);
    EXPECT_EQ(id.locationId, "14120000");
    EXPECT_EQ(id.uid.substr(0, 2), "0x");
    EXPECT_TRUE(id.serial.empty());
    LibusbWrapper::InstallLibusb(nullptr);
}

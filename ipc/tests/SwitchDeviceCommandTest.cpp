#include "ipc/SwitchDeviceCommand.h"
#include "ipc/VTCNames.h"

#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

using namespace Corvane;
using boost::property_tree::ptree;

namespace
{
USB::UniqueDeviceIdentifier Device(std::int32_t vid, std::int32_t pid, std::string serial, std::string uid,
                                   std::string location)
{
    USB::UniqueDeviceIdentifier id;
    id.vid = vid;
    id.pid = pid;
    id.serial = std::move(serial);
    id.uid = std::move(uid);
    id.locationId = std::move(location);
    return id;
}

ptree Tree(const std::string& json)
{
    ptree tree;
    EXPECT_TRUE(IPC::VTCMessage::Parse(json, tree)) << json;
    return tree;
}
} // namespace

TEST(SwitchDeviceCommand, RoundTripKeepsEveryField)
{
    const USB::UniqueDeviceIdentifier devices[] = {
        Device(0x2F1C, 0xAF20, "SN-0042", "0x55d0c0ffee10", "14120000"),
        USB::UniqueDeviceIdentifier(), // nothing set: ids -1, empty texts
        Device(0x2F1C, 0xAF02, "a \"quoted\" \\ serial\n", "",
               "1d000000"), // texts that need escaping in JSON
        Device(0xFFFF, 0, "\xc3\xa9t\xc3\xa9", "uid", ""),
    };
    for (const auto& device : devices)
    {
        const std::string json = IPC::SwitchDeviceCommand(device, 1767225600).Serialize();
        const IPC::SwitchDeviceCommand back(Tree(json));
        ASSERT_TRUE(back.IsValid()) << json;
        EXPECT_EQ(back.GetType(), IPC::VTCNames::kSwitchDevice);
        EXPECT_EQ(back.GetTimestamp(), 1767225600);
        const auto& got = back.GetDevice();
        EXPECT_EQ(got.vid, device.vid);
        EXPECT_EQ(got.pid, device.pid);
        EXPECT_EQ(got.serial, device.serial);
        EXPECT_EQ(got.uid, device.uid);
        EXPECT_EQ(got.locationId, device.locationId);
    }
}

TEST(SwitchDeviceCommand, IncompleteIdentifiersAreInvalid)
{
    const std::string head = R"({"type":"switch_device","timestamp":"1",)";
    const char* cases[] = {
        R"("x":"1"})",
        R"("device":"flat"})",
        R"("device":{"productId":"1","serial":"","uid":"","locationId":""}})",
        R"("device":{"vendorId":"1","productId":"1","uid":"","locationId":""}})",
        R"("device":{"vendorId":"1","productId":"1","serial":"","locationId":""}})",
        R"("device":{"vendorId":"1","productId":"1","serial":"","uid":""}})",
        R"("device":{"vendorId":"4294967296","productId":"1","serial":"","uid":"","locationId":""}})",
        R"("device":{"vendorId":"0x2F1C","productId":"1","serial":"","uid":"","locationId":""}})",
    };
    for (const char* rest : cases)
        EXPECT_FALSE(IPC::SwitchDeviceCommand(Tree(head + rest)).IsValid()) << rest;
    const std::string other =
        R"({"type":"stop_http_server","timestamp":"1",)"
        R"("device":{"vendorId":"1","productId":"1","serial":"","uid":"","locationId":""}})";
    EXPECT_FALSE(IPC::SwitchDeviceCommand(Tree(other)).IsValid());
}

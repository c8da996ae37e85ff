#include "slcc/src/Controller/USBParameterLoader.h"
#include "slcc/src/Controller/UsbAddressing.h"

#include "testsupport/LogCapture.h"
#include "testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using Corvane::Testing::LogCapture;
using Corvane::Testing::TempFolder;

using Corvane::ParamBlock;
using Corvane::ParamValue;
using Corvane::SUSBParameterInfo;
using Corvane::USBDeviceDescriptor;
using Corvane::UsbIds;
using Corvane::USBParameterLoader;

namespace
{

const char* const kUsbHeader =
    R"(<usb vendor-id="0x2F1C" product-id="0xAF20" sku="SKU-1" corvane-product-id="7">)";

// One load of the given description text into fresh tables.
struct Load
{
    explicit Load(const std::string& text, std::uint32_t firstId = 100) : counter(firstId)
    {
        path = folder.Write("m/param.xml", text);
        result = USBParameterLoader().LoadXML(path, descriptor, params, blocks, counter, false);
    }

    const SUSBParameterInfo* Named(const std::string& name) const
    {
        for (const auto& entry : params)
            if (entry.second.name == name)
                return &entry.second;
        return nullptr;
    }

    LogCapture log;
    TempFolder folder;
    std::string path;
    USBDeviceDescriptor descriptor;
    USBParameterLoader::ParamTable params;
    USBParameterLoader::BlockTable blocks;
    std::uint32_t counter;
    bool result = false;
};

std::string Internal(const std::string& body)
{
    return "<rootnode><internal>" + body + "</internal></rootnode>";
}

std::string Usb(const std::string& interfaces)
{
    return std::string("<rootnode>") + kUsbHeader + interfaces + "</usb></rootnode>";
}

} // namespace

TEST(USBParameterLoader, IdentifiersFromNextRangesAndDuplicates)
{
    Load load(Internal(R"(<p name="First" paramid="next"/>
                          <p name="Fixed" paramid="104"/>
                          <p name="After" paramid="next"/>
                          <p name="Vol" from_paramid="0x20" nb_paramid="2"/>
                          <p name="Dup" paramid="104"/>
                          <p name="Octal" paramid="010"/>
                          <p name="NoId"/>)"));
    ASSERT_TRUE(load.result);
    EXPECT_EQ(load.params.at(100).name, "First");
    EXPECT_EQ(load.params.at(104).name, "Fixed");
    EXPECT_EQ(load.params.at(105).name, "After");
    EXPECT_EQ(load.params.at(32).name, "Vol1");
    EXPECT_EQ(load.params.at(33).name, "Vol2");
    EXPECT_EQ(load.params.at(8).name, "Octal");
    // The rejected duplicate leaves the first in place and does not move the counter.
    EXPECT_TRUE(load.log.Contains("[XML] Error in param ids for node Dup: Param Id 104 already exists!"));
    EXPECT_TRUE(load.log.Contains("[XML] Error in param ids for node NoId"));
    EXPECT_EQ(load.counter, 9u);
    EXPECT_EQ(load.params.size(), 6u);
    EXPECT_TRUE(load.params.at(100).internal);
}

TEST(USBParameterLoader, RangeLeavesCounterBehindItsLastId)
{
    Load load(Internal(
        R"(<p name="Gain" from_paramid="20" nb_paramid="3"/><p name="Empty" from_paramid="40" nb_paramid="0"/>)"));
    EXPECT_EQ(load.params.at(22).name, "Gain3");
    EXPECT_EQ(load.counter, 23u); // an empty range declares nothing and keeps the counter
    EXPECT_EQ(load.params.size(), 3u);
}

TEST(USBParameterLoader, UnknownInterfaceTypeFailsAfterEarlierInterfaces)
{
    Load load(std::string("<rootnode>") + kUsbHeader +
              R"(<interface type="audio-control" interface-id="0">
                   <param name="Vol" paramid="next" entity-id="10" control-selector="FU_VOLUME_CONTROL" channel-number="1"/>
                 </interface>
                 <interface type="foo" interface-id="1"/>
               </usb><internal><p name="BASE_X" paramid="1"/></internal></rootnode>)");
    EXPECT_FALSE(load.result);
    EXPECT_TRUE(load.log.Contains("Could not create interface from node with type : foo"));
    ASSERT_EQ(load.params.size(), 1u);
    EXPECT_EQ(load.params.at(100).name, "Vol");
    EXPECT_EQ(load.descriptor.sku, "SKU-1");
    EXPECT_EQ(load.descriptor.vendorId, "0x2F1C");
    EXPECT_EQ(load.descriptor.corvaneProductId, 7);
}

TEST(USBParameterLoader, FileLevelFailures)
{
    struct Case
    {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"<rootnode", "[XML] Error on parse file "},
        {"<other/>", "[XML] Error on parse file "},
        {"", "Error on opening XML document "},
        {R"(<rootnode><usb vendor-id="1" product-id="2"/></rootnode>)",
         "must have a vendor-id, a product-id and a sku"},
    };
    for (const Case& c : cases)
    {
        Load load(c.text);
        EXPECT_FALSE(load.result) << c.text;
        EXPECT_TRUE(load.log.Contains(c.logged)) << c.text << "\n" << load.log.Text();
    }
    Load empty("<rootnode/>");
    EXPECT_TRUE(empty.result);
    EXPECT_TRUE(empty.params.empty());
}

TEST(USBParameterLoader, MissingFileEmptiesTablesUnlessKept)
{
    LogCapture log;
    USBDeviceDescriptor descriptor;
    USBParameterLoader::ParamTable params{{5, SUSBParameterInfo()}};
    USBParameterLoader::BlockTable blocks;
    std::uint32_t counter = 0;
    EXPECT_FALSE(
        USBParameterLoader().LoadXML("/nonexistent/param.xml", descriptor, params, blocks, counter, true));
    EXPECT_EQ(params.size(), 1u);
    EXPECT_TRUE(log.Contains("[XML] File not existing /nonexistent/param.xml"));
    EXPECT_FALSE(
        USBParameterLoader().LoadXML("/nonexistent/param.xml", descriptor, params, blocks, counter, false));
    EXPECT_TRUE(params.empty());
}

TEST(USBParameterLoader, IncludesAreConfinedAndCyclesStop)
{
    LogCapture log;
    TempFolder folder;
    folder.Write("outside.xml", Internal(R"(<p name="Outside" paramid="next"/>)"));
    folder.Write("m/sub/extra.xml", Internal(R"(<p name="Extra" paramid="next"/>
        <xmlfile_parameters title="back" filename="../param.xml"/>)"));
    folder.Write("m/loop.xml", Internal(R"(<p name="Loop" paramid="next"/>
        <xmlfile_parameters title="again" filename="loop.xml"/>)"));
    std::filesystem::create_symlink(folder.Path("outside.xml"), folder.Path("m/link.xml"));
    const std::string path = folder.Write("m/param.xml", Internal(R"(<p name="Top" paramid="next"/>
        <xmlfile_parameters title="extra" filename="sub/extra.xml"/>
        <xmlfile_parameters title="missing" filename="nothere.xml"/>
        <xmlfile_parameters title="abs" filename=")" + folder.Path("outside.xml") +
                                                                  R"("/>
        <xmlfile_parameters title="up" filename="../outside.xml"/>
        <xmlfile_parameters title="link" filename="link.xml"/>
        <xmlfile_parameters title="loop" filename="loop.xml"/>
        <p name="Last" paramid="next"/>)"));
    USBDeviceDescriptor descriptor;
    USBParameterLoader::ParamTable params;
    USBParameterLoader::BlockTable blocks;
    std::uint32_t counter = 100;
    EXPECT_TRUE(USBParameterLoader().LoadXML(path, descriptor, params, blocks, counter, false));
    std::vector<std::string> names;
    for (const auto& entry : params)
        names.push_back(entry.second.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Top", "Extra", "Loop", "Last"}));
    EXPECT_TRUE(log.Contains("[XML] File not existing " + folder.Path("m/nothere.xml")));
    EXPECT_TRUE(log.Contains("Include refused, the name must stay in the parameter folder: ../outside.xml"));
    EXPECT_TRUE(log.Contains("Include refused, the name must stay in the parameter folder: " +
                             folder.Path("outside.xml")));
    EXPECT_TRUE(log.Contains("Include refused, the name must stay in the parameter folder: link.xml"));
    EXPECT_TRUE(log.Contains("[XML] Include cycle: "));
}

TEST(USBParameterLoader, IncludeWithoutTitleAbandonsTheRestOfTheSection)
{
    Load load(Internal(
        R"(<p name="A" paramid="next"/><xmlfile_parameters filename="x.xml"/><p name="B" paramid="next"/>)"));
    EXPECT_TRUE(load.result);
    EXPECT_EQ(load.params.size(), 1u);
    EXPECT_TRUE(
        load.log.Contains("Exception loading XML Internal node xmlfile_parameters node havn't any title."));
}

TEST(USBParameterLoader, ApplicationParameterAttributes)
{
    Load load(Internal(
        R"(<p name="Flags" paramid="1" savedindevicepref="true" savedinpreset="1" exportableparam="false"
                             cascadupdateparam="true" send-to-device="0" optional-midi-import="true"/>
                          <p name="Defaults" paramid="2"/>
                          <p name="Mapped" paramid="3" mapping-min="0" mapping-max="100" defaultvalmapped="25" resetable="0"/>
                          <p name="Norm" paramid="4" defaultvalnorm="0.75" valtype="level" unit="dB" singleid="9"/>
                          <p name="Text" paramid="5" valtype="string" defaultval="abc"/>
                          <p name="Odd" paramid="6" valtype="String"/>
                          <p name="Raw" paramid="7" data="hi" data-size="4"/>
                          <p name="Bad" paramid="8" savedinpreset="yes"/>
                          <p name="NotRead" paramid="9"/>)"));
    const SUSBParameterInfo& flags = load.params.at(1);
    EXPECT_EQ(flags.flags & SUSBParameterInfo::kStorageMask, 2u << SUSBParameterInfo::kStorageShift);
    EXPECT_EQ(flags.flags & ~SUSBParameterInfo::kStorageMask,
              SUSBParameterInfo::kFlagInPresets | SUSBParameterInfo::kFlagCascadingUpdate |
                  SUSBParameterInfo::kFlagOptionalOnMidiImport);
    EXPECT_FALSE(flags.sendToDevice);
    EXPECT_EQ(load.params.at(2).flags, SUSBParameterInfo::kFlagExportable);
    EXPECT_FLOAT_EQ(load.params.at(2).defaultNormValue, 0.5f);
    EXPECT_FLOAT_EQ(load.params.at(2).value.GetFloat(), 0.0f);

    const SUSBParameterInfo& mapped = load.params.at(3);
    EXPECT_FLOAT_EQ(mapped.defaultNormValue, 0.25f);
    EXPECT_FLOAT_EQ(mapped.value.GetFloat(), 0.25f);
    EXPECT_FALSE(mapped.resetable);
    const SUSBParameterInfo& norm = load.params.at(4);
    EXPECT_FLOAT_EQ(norm.value.GetFloat(), 0.75f);
    EXPECT_EQ(norm.valType, SUSBParameterInfo::kValLevel);
    EXPECT_EQ(norm.unit, "dB");
    EXPECT_EQ(norm.singleId, 9);
    const SUSBParameterInfo& text = load.params.at(5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.defaultValue.GetBytes()),
                          text.defaultValue.GetByteSize()),
              "abc");
    EXPECT_EQ(load.params.at(6).valType, SUSBParameterInfo::kValNone);
    EXPECT_TRUE(load.log.Contains("Unknown valtype (String) for parameter Odd"));
    const ParamValue& raw = load.params.at(7).value;
    ASSERT_EQ(raw.GetType(), ParamValue::kType_Data);
    ASSERT_EQ(raw.GetByteSize(), 4u);
    EXPECT_EQ(std::memcmp(raw.GetBytes(), "hi\0\0", 4), 0);
    EXPECT_EQ(load.params.at(7).dataSize, 4);
    EXPECT_TRUE(
        load.log.Contains("Invalid argument for attribute savedinpreset in node Bad: required one of 0, "
                          "false, 1, true instead of : yes"));
    EXPECT_EQ(load.params.count(9), 0u);
}

TEST(USBParameterLoader, OptionLists)
{
    Load load(R"(<rootnode><internal>
        <p name="Own" paramid="1"><item text="a"/><item text="b"/></p>
        <p name="Listed" paramid="2"><item_list name="modes"/><item text="ignored"/></p>
        <p name="Fallback" paramid="3"><item_list name="none"/><item text="own"/></p>
        <p name="Missing" paramid="4"><item_list name="none"/></p>
        <p name="EmptyList" paramid="5"><item_list name="empty"/></p>
        <p name="Plain" paramid="6"/>
      </internal>
      <item_list name="modes"><item text="x"/><item text="y"/><item text="z"/></item_list>
      <item_list name="empty"/></rootnode>)");
    EXPECT_EQ(load.params.at(1).items, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(load.params.at(1).itemListUsed);
    EXPECT_EQ(load.params.at(2).items, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(load.params.at(3).items, (std::vector<std::string>{"own"}));
    EXPECT_EQ(load.params.count(4), 0u);
    EXPECT_EQ(load.params.count(5), 0u);
    EXPECT_TRUE(load.log.Contains("[XML] Error for node Missing: Item list was not found on root node"));
    EXPECT_TRUE(load.log.Contains("[XML] Error for node EmptyList: Item list was not found on root node"));
    EXPECT_FALSE(load.params.at(6).itemListUsed);
}

// Parameters sharing a root list each get its items as resolved where they stand: with the loop's
// constant in force inside the loop, from their own file's list across includes, and whatever
// happened to an earlier user of the list (rejected, or loaded by the same loader before).
TEST(USBParameterLoader, SharedItemListsResolveWhereEachParameterStands)
{
    LogCapture log;
    TempFolder folder;
    const auto list = [](const std::string& items)
    { return R"(<item_list name="modes">)" + items + "</item_list>"; };
    folder.Write("m/extra.xml",
                 R"(<rootnode><internal><p name="Inner" paramid="next"><item_list name="modes"/></p>
        </internal>)" +
                     list(R"(<item text="inner"/>)") + "</rootnode>");
    const std::string path = folder.Write("m/param.xml", R"(<rootnode><internal>
        <p name="Before" paramid="next"><item_list name="modes"/></p>
        <p name="Taken" paramid="100"><item_list name="modes"/></p>
        <for src="N" from="1" to="2"><p name="LoopN" paramid="next"><item_list name="modes"/></p></for>
        <xmlfile_parameters title="extra" filename="extra.xml"/>
        <p name="After" paramid="next"><item_list name="modes"/></p>
      </internal>)" + list(R"(<item text="aN"/><item text="b"/>)") +
                                                             "</rootnode>");

    const std::vector<std::string> plain{"aN", "b"};
    USBParameterLoader loader;
    for (int load = 0; load < 2; ++load)
    {
        USBDeviceDescriptor descriptor;
        USBParameterLoader::ParamTable params;
        USBParameterLoader::BlockTable blocks;
        std::uint32_t counter = 100;
        ASSERT_TRUE(loader.LoadXML(path, descriptor, params, blocks, counter, false));
        ASSERT_EQ(params.size(), 5u) << log.Text();
        std::vector<std::string> names;
        for (const auto& entry : params)
            names.push_back(entry.second.name);
        EXPECT_EQ(names, (std::vector<std::string>{"Before", "Loop1", "Loop2", "Inner", "After"}));
        EXPECT_EQ(params.at(100).items, plain);
        EXPECT_EQ(params.at(101).items, (std::vector<std::string>{"a1", "b"}));
        EXPECT_EQ(params.at(102).items, (std::vector<std::string>{"a2", "b"}));
        EXPECT_EQ(params.at(103).items, (std::vector<std::string>{"inner"}));
        EXPECT_EQ(params.at(104).items, plain);
        EXPECT_TRUE(params.at(104).itemListUsed);
    }
    EXPECT_TRUE(log.Contains("[XML] Error in param ids for node Taken: Param Id 100 already exists!"));
}

// USB addressing: one "param" element per case, under the interface (or entity / memory block)
// written around it; either the fields of the stored parameter or the message of its rejection.
TEST(USBParameterLoader, UsbAddressingOfDeviceParameters)
{
    struct Case
    {
        const char* what;
        std::string xml;
        const char* rejection; // null: stored as "P" with id 100
        UsbIds ids;
    };
    auto ids = [](int type, std::uint32_t entity, std::uint32_t address)
    {
        UsbIds result;
        result.type = type;
        result.interfaceId = 0;
        result.entityId = entity;
        result.address = address;
        return result;
    };
    const std::string ac = R"(<interface type="audio-control" interface-id="0">)";
    const std::string end = "</interface>";
    const Case cases[] = {
        {"volume control",
         ac +
             R"(<param name="P" paramid="next" entity-id="10" control-selector="FU_VOLUME_CONTROL" channel-number="2"/>)" +
             end,
         nullptr, ids(0, 10, 0xFFFFFFFFu)},
        {"no entity",
         ac + R"(<param name="P" paramid="next" control-selector="FU_MUTE_CONTROL" channel-number="1"/>)" +
             end,
         "[XML] Error: audio control P doesn't have an entity-id or endpoint-id",
         {}},
        {"entity repeated",
         ac +
             R"(<entity entity-id="4"><param name="P" paramid="next" entity-id="4" control-selector="FU_MUTE_CONTROL" channel-number="1"/></entity>)" +
             end,
         "[XML] Error: audio control P redefines entity id that was already defined in parent.",
         {}},
        {"no control selector",
         ac + R"(<param name="P" paramid="next" entity-id="3" channel-number="1"/>)" + end,
         "it must have a control-selector.",
         {}},
        {"no channel",
         ac + R"(<param name="P" paramid="next" entity-id="3" control-selector="FU_MUTE_CONTROL"/>)" + end,
         "[XML] Error: audio control P: missing channel",
         {}},
        {"memory block item",
         ac +
             R"(<memory-block block-id="5"><param name="P" paramid="next" item-size="16" item-id="2"/></memory-block>)" +
             end,
         nullptr, ids(3, 0xFFFFFFFFu, 0x500)},
        {"memory without size",
         ac + R"(<memory-block block-id="5"><param name="P" paramid="next"/></memory-block>)" + end,
         "[XML] Missing property item size or bytesize for memory param P",
         {}},
        {"wrong type in block",
         ac +
             R"(<memory-block block-id="5"><param name="P" paramid="next" type="clock" clock-ids="1"/></memory-block>)" +
             end,
         "[XML] Error: param P inside a memory block must be of type \"memory\"",
         {}},
        {"memory by block id",
         ac + R"(<param name="P" paramid="next" type="memory" block-id="2" entity-id="9" item-size="8"/>)" +
             end,
         nullptr, ids(3, 9, 0x200)},
        {"memory by selector",
         ac +
             R"(<param name="P" paramid="next" type="memory" control-selector="3" channel-number="4" item-size="8"/>)" +
             end,
         nullptr, ids(3, 0xFFFFFFFFu, 0x304)},
        {"memory without address",
         ac + R"(<param name="P" paramid="next" type="memory" item-size="8"/>)" + end,
         "of type memory must have a block-id or a control selector.",
         {}},
        {"clock",
         ac + R"(<param name="P" paramid="next" type="clock" entity-id="40" clock-ids="0x28,29"/>)" + end,
         nullptr, ids(1, 40, 0xFFFFFFFFu)},
        {"clock bad id",
         ac + R"(<param name="P" paramid="next" type="clock" entity-id="40" clock-ids="28,zz"/>)" + end,
         "[XML] Error: param P have an invalid clock-id in it's attribute attribute: zz",
         {}},
        {"clock without ids",
         ac + R"(<param name="P" paramid="next" type="clock" entity-id="40"/>)" + end,
         "of type clock must have a clock-ids attribute.",
         {}},
        {"type case",
         ac + R"(<param name="P" paramid="next" type="Clock"/>)" + end,
         "[XML] Error: unknown parameter type Clockfor param P",
         {}},
        {"sample rate", ac + R"(<param name="P" paramid="next" type="sample-rate" entity-id="41"/>)" + end,
         nullptr, ids(2, 41, 0xFFFFFFFFu)},
        {"vendor other recipient",
         ac +
             R"(<param name="P" paramid="next" type="vendor" request="1" index="2" value="3" recipient="other"/>)" +
             end,
         "must have a recipient among device interface or endpoint.",
         {}},
        {"vendor incomplete",
         ac + R"(<param name="P" paramid="next" type="vendor" request="1" index="2" recipient="device"/>)" +
             end,
         "[XML] Error: param P of type vendor must have request index and value.",
         {}},
        {"hid",
         R"(<interface type="hid" interface-id="0"><param name="P" paramid="next" report-id="6" item-size="8"/>)" +
             end,
         nullptr, ids(4, 0xFFFFFFFFu, 6)},
        {"hid without report",
         R"(<interface type="hid" interface-id="0"><param name="P" paramid="next" item-size="8"/>)" + end,
         "[XML] Error in report and item ids for node P",
         {}},
        {"asio incoherent entity",
         R"(<interface type="ASIO" interface-id="0"><entity entity-id="3"><param name="P" paramid="next" entity-id="4"/></entity>)" +
             end,
         nullptr, ids(6, 3, 0xFFFFFFFFu)},
        {"dfu", R"(<interface type="DFU" interface-id="0"><param name="P" paramid="next"/>)" + end, nullptr,
         ids(5, 0xFFFFFFFFu, 0xFFFFFFFFu)},
        {"entity without id",
         ac + R"(<entity><param name="P" paramid="next" type="sample-rate"/></entity>)" + end,
         "[XML] Error: an entity node must have an entity-id or endpoint-id.",
         {}},
    };
    for (const Case& c : cases)
    {
        Load load(Usb(c.xml));
        EXPECT_TRUE(load.result) << c.what;
        if (c.rejection != nullptr)
        {
            EXPECT_TRUE(load.params.empty()) << c.what;
            EXPECT_TRUE(load.log.Contains(c.rejection)) << c.what << "\n" << load.log.Text();
            continue;
        }
        ASSERT_EQ(load.params.count(100), 1u) << c.what << "\n" << load.log.Text();
        const UsbIds& got = load.params.at(100).usbIds;
        EXPECT_EQ(got.type, c.ids.type) << c.what;
        EXPECT_EQ(got.entityId, c.ids.entityId) << c.what;
        EXPECT_EQ(got.address, c.ids.address) << c.what;
    }
}

TEST(USBParameterLoader, UsbAddressingDetails)
{
    Load load(Usb(R"(<interface type="audio-control" interface-id="2">
        <param name="Vol" paramid="next" entity-id="10" control-selector="FU_VOLUME_CONTROL" channel-number-left="1" channel-number-right="2" poll-frequency="Fast"/>
        <param name="Low" paramid="next" entity-id="10" control-selector="fu_volume_control" channel-number="0" poll-frequency="slow"/>
        <param name="Clk" paramid="next" type="clock" entity-id="40" clock-ids="0x28,29" exportableparam="true"/>
        <param name="Ep" paramid="next" type="vendor" request="511" index="70000" value="5" recipient="endpoint" bytesize="6"/>
        <memory-block block-id="7" poll-frequency="Normal">
          <param name="Data" paramid="next" bytesize="3" item-name="blob"/>
          <param name="Word" paramid="next" item-size="16"/>
        </memory-block>
      </interface>)"));
    const SUSBParameterInfo& vol = load.params.at(100);
    EXPECT_EQ(vol.usbIds.interfaceId, 2u);
    EXPECT_EQ(vol.controlSelector, 2);
    EXPECT_EQ(vol.valueWidth, 2);
    EXPECT_EQ(vol.channelNumber, 1);
    EXPECT_EQ(vol.channelNumberRight, 2);
    EXPECT_EQ(vol.pollFrequency, 8u);
    EXPECT_TRUE(load.log.Contains("[XML] Error in poll frequency for node Vol"));
    const SUSBParameterInfo& low = load.params.at(101);
    EXPECT_EQ(low.controlSelector, 0);
    EXPECT_EQ(low.valueWidth, 0);
    EXPECT_EQ(low.pollFrequency, 16u);
    const SUSBParameterInfo& clock = load.params.at(102);
    EXPECT_EQ(clock.clockIds, (std::vector<std::uint32_t>{0x28, 0x29}));
    EXPECT_NE(clock.flags & SUSBParameterInfo::kFlagExportable, 0u);
    const SUSBParameterInfo& vendor = load.params.at(103);
    EXPECT_EQ(vendor.usbIds.type, 7);
    EXPECT_EQ(vendor.usbIds.recipient, 3);
    EXPECT_EQ(vendor.usbIds.request, 0xFF);
    EXPECT_EQ(vendor.usbIds.requestIndex, 70000 & 0xFFFF);
    EXPECT_EQ(vendor.value.GetType(), ParamValue::kType_Data);
    EXPECT_EQ(vendor.value.GetByteSize(), 6u);

    // A data parameter stays a 3-byte zero string through the common attributes.
    const SUSBParameterInfo& data = load.params.at(104);
    ASSERT_EQ(data.value.GetType(), ParamValue::kType_Data);
    ASSERT_EQ(data.value.GetByteSize(), 3u);
    EXPECT_EQ(std::memcmp(data.value.GetBytes(), "\0\0\0", 3), 0);
    EXPECT_EQ(data.itemSize, 24);
    EXPECT_EQ(data.itemName, "blob");
    EXPECT_EQ(load.params.at(105).value.GetType(), ParamValue::kType_Float);

    UsbIds block;
    block.type = 3;
    block.interfaceId = 2;
    block.entityId = 0xFFFFFFFFu;
    block.address = 0x700;
    ASSERT_EQ(load.blocks.count(block), 1u);
    EXPECT_EQ(load.blocks.at(block).pollFrequency, 8);
    EXPECT_EQ(load.blocks.at(block).paramIds, (std::vector<std::uint32_t>{104, 105}));
    EXPECT_TRUE(load.log.Contains("[XML] Error in poll frequency for node memory-block"));
}

TEST(USBParameterLoader, NumberErrorEndsOnlyTheUsbSection)
{
    Load load(std::string("<rootnode>") + kUsbHeader +
              R"(<interface type="audio-control" interface-id="x"/></usb>
                 <internal><p name="BASE_Kept" paramid="1"/></internal></rootnode>)");
    EXPECT_TRUE(load.result);
    EXPECT_TRUE(load.log.Contains("Exception loading XML USB node "));
    EXPECT_EQ(load.params.at(1).name, "BASE_Kept");
}

TEST(USBParameterLoader, OnlyUsbIds)
{
    LogCapture log;
    TempFolder folder;
    std::int32_t vendor = 0;
    std::int32_t product = 0;
    EXPECT_TRUE(USBParameterLoader::LoadOnlyUsbIds(folder.Write("a.xml", Usb("")), vendor, product));
    EXPECT_EQ(vendor, 0x2F1C);
    EXPECT_EQ(product, 0xAF20);
    EXPECT_FALSE(USBParameterLoader::LoadOnlyUsbIds(folder.Write("b.xml", "<rootnode/>"), vendor, product));
    EXPECT_FALSE(USBParameterLoader::LoadOnlyUsbIds(folder.Path("none.xml"), vendor, product));
}

// The children of "interface", "entity", "memory-block", "internal" and of an option-less parameter
// pass through the layout language's control nodes; arrays are refused there.
TEST(USBParameterLoader, ControlNodesAreExpanded)
{
    Load load(std::string("<rootnode>") + kUsbHeader +
              R"(<interface type="audio-control" interface-id="0">
                   <!-- addressing attributes are read as written; names are resolved -->
                   <for src="N" from="1" to="2">
                     <param name="VolN" paramid="next" entity-id="12" control-selector="FU_VOLUME_CONTROL" channel-number="2"/>
                   </for>
                 </interface></usb>
                 <internal>
                   <for src="K" from="1" to="3"><p name="GainK" paramid="next"/></for>
                   <p name="Modes" paramid="next"><for src="M" from="0" to="1"><item text="modeM"/></for></p>
                   <if constant="0"><p name="Skipped" paramid="next"/></if>
                 </internal></rootnode>)");
    ASSERT_TRUE(load.result);
    ASSERT_NE(load.Named("Vol2"), nullptr) << load.log.Text();
    EXPECT_EQ(load.Named("Vol2")->usbIds.entityId, 12u);
    EXPECT_EQ(load.Named("Vol2")->channelNumber, 2);
    EXPECT_EQ(load.params.at(102).name, "Gain1");
    EXPECT_EQ(load.params.at(104).name, "Gain3");
    ASSERT_NE(load.Named("Modes"), nullptr);
    EXPECT_EQ(load.Named("Modes")->items, (std::vector<std::string>{"mode0", "mode1"}));
    EXPECT_EQ(load.Named("Skipped"), nullptr);

    Load arrays(Internal(R"(<p name="A" paramid="next"/><array><p name="B" paramid="next"/></array>)"));
    EXPECT_TRUE(arrays.result);
    EXPECT_EQ(arrays.params.size(), 1u);
    EXPECT_TRUE(arrays.log.Contains(
        "Exception loading XML Internal node <array> and <replace> nodes are not supported"))
        << arrays.log.Text();
}

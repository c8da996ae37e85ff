#include "slcc/src/Controller/UsbAddressing.h"

#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace Corvane
{

namespace
{

const std::map<std::string, std::uint32_t, std::less<>> kPollSpeeds = {
    {"fastest", 1}, {"very-fast", 2}, {"fast", 4}, {"normal", 8}, {"slow", 16}, {"slowest", 32}};

// With the name's length given, the parser does not measure the name again for every call.
const xml_tools::Attribute* Find(const xml_tools::Node* element, std::string_view name)
{
    return element->first_attribute(name.data(), name.size());
}

std::string Text(const xml_tools::Attribute* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

int Number(const xml_tools::Attribute* attribute)
{
    return std::stoi(Text(attribute));
}

bool Bool(const xml_tools::Attribute* attribute, const std::string& nodeName)
{
    return xml_tools::string_to_bool(Text(attribute), nodeName,
                                     std::string_view(attribute->name(), attribute->name_size()));
}

// The entity rule shared by ASIO and memory parameters: an own entity id is taken when the
// inherited one is unset or the same.
void ApplyOwnEntity(const xml_tools::Node* element, SUSBParameterInfo& info, const std::string& name)
{
    const xml_tools::Attribute* entity = Find(element, "entity-id");
    if (entity == nullptr)
        return;
    const auto own = static_cast<std::uint32_t>(Number(entity));
    if (info.usbIds.entityId == 0xFFFFFFFFu || info.usbIds.entityId == own)
        info.usbIds.entityId = own;
    else
        WriteLog("parameters", ELogLevel::Error, "entity ID incoherent on ", name);
}

} // namespace

std::uint16_t ReadControlSelector(const std::string& name)
{
    if (name == "FU_MUTE_CONTROL")
        return 0x101;
    if (name == "FU_VOLUME_CONTROL")
        return 0x202;
    if (name == "FU_INPUT_GAIN_CONTROL")
        return 0x20B;
    if (name == "FU_PHASE_INVERTER_CONTROL")
        return 0x10D;
    return 0;
}

std::uint32_t ReadPollFrequency(const xml_tools::Attribute* attribute, const std::string& nodeName)
{
    for (; attribute != nullptr; attribute = attribute->next_attribute())
    {
        if (std::string_view(attribute->name(), attribute->name_size()) != "poll-frequency")
            continue;
        const auto found = kPollSpeeds.find(std::string_view(attribute->value(), attribute->value_size()));
        if (found != kPollSpeeds.end())
            return found->second;
        WriteLog("parameters", ELogLevel::Error, "[XML] Error in poll frequency for node ", nodeName);
        return 8;
    }
    return 8;
}

namespace
{

// What a parameter's own attributes say beyond its type: the entity and control of an audio control,
// the item of a memory block, the request of a vendor parameter.
enum class Next
{
    Common,
    Entity,
    Memory,
    Vendor
};

// A HID report item: its report id and item size are required.
bool ReadHidItem(const xml_tools::Node* element, SUSBParameterInfo& info, const std::string& name)
{
    const xml_tools::Attribute* itemId = Find(element, "item-id");
    const xml_tools::Attribute* itemOffset = Find(element, "item-offset");
    info.itemId = itemId != nullptr ? Number(itemId) : -1;
    info.itemOffset = itemOffset != nullptr ? Number(itemOffset) : -1;
    const xml_tools::Attribute* reportId = Find(element, "report-id");
    const xml_tools::Attribute* itemSize = Find(element, "item-size");
    if (reportId == nullptr || itemSize == nullptr)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error in report and item ids for node ", name);
        return false;
    }
    info.usbIds.address = static_cast<std::uint32_t>(Number(reportId));
    info.itemSize = Number(itemSize);
    return true;
}

// The clock sources of a clock parameter, in hexadecimal, comma-separated.
bool ReadClockIds(const xml_tools::Node* element, SUSBParameterInfo& info, const std::string& name)
{
    const xml_tools::Attribute* clockIds = Find(element, "clock-ids");
    if (clockIds == nullptr)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: param ", name,
                 " of type clock must have a clock-ids attribute.");
        return false;
    }
    std::vector<std::string> parts;
    stlutils::split(Text(clockIds), parts, ",", true);
    for (const std::string& part : parts)
    {
        try
        {
            info.clockIds.push_back(static_cast<std::uint32_t>(std::stoul(part, nullptr, 16)));
        }
        catch (const std::logic_error&)
        {
            WriteLog("parameters", ELogLevel::Error, "[XML] Error: param ", name,
                     " have an invalid clock-id in it's attribute attribute: ", part);
            return false;
        }
    }
    return true;
}

// The address of a memory block (its block id, or a control selector and channel), its entity and the
// poll frequency of the block.
bool ReadMemoryBlockAddress(const xml_tools::Node* element, SUSBParameterInfo& info, const std::string& name,
                            USBParameterLoader::BlockTable& blocks)
{
    const xml_tools::Attribute* blockId = Find(element, "block-id");
    const xml_tools::Attribute* selector = Find(element, "control-selector");
    if (blockId != nullptr)
    {
        info.usbIds.address = static_cast<std::uint32_t>(Number(blockId)) << 8;
    }
    else if (selector != nullptr)
    {
        const xml_tools::Attribute* channel = Find(element, "channel-number");
        info.usbIds.address =
            ((static_cast<std::uint32_t>(Number(selector)) & 0xFFu) << 8) +
            (channel != nullptr ? (static_cast<std::uint32_t>(Number(channel)) & 0xFFu) : 0u);
    }
    else
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: param ", name,
                 " of type memory must have a block-id or a control selector.");
        return false;
    }
    ApplyOwnEntity(element, info, name);
    blocks[info.usbIds].pollFrequency =
        static_cast<std::int32_t>(ReadPollFrequency(element->first_attribute(), name));
    return true;
}

// The type attribute (none: an audio control, or a memory item inside a memory block), the flags and
// what the type itself carries; `next` tells which attributes are read after it.
bool ReadTypedParameter(const xml_tools::Node* element, const UsbIds& inherited, SUSBParameterInfo& info,
                        const std::string& name, USBParameterLoader::BlockTable& blocks, Next& next)
{
    const bool inMemoryBlock = inherited.address != 0xFFFFFFFFu;
    const xml_tools::Attribute* type = Find(element, "type");
    if (type == nullptr)
    {
        info.usbIds.type = inMemoryBlock ? 3 : 0;
        next = inMemoryBlock ? Next::Memory : Next::Entity;
        return true;
    }
    const std::string typeText = Text(type);
    if (const xml_tools::Attribute* exportable = Find(element, "exportableparam"))
    {
        if (Bool(exportable, name))
            info.flags |= SUSBParameterInfo::kFlagExportable;
        else
            info.flags &= ~SUSBParameterInfo::kFlagExportable;
    }
    if (const xml_tools::Attribute* optional = Find(element, "optional-clock-import"))
    {
        if (Bool(optional, name))
            info.flags |= SUSBParameterInfo::kFlagOptionalOnClockImport;
    }
    if (inMemoryBlock && typeText != "memory")
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: param ", name,
                 " inside a memory block must be of type \"memory\"");
        return false;
    }
    if (typeText == "clock")
    {
        info.usbIds.type = 1;
        if (!ReadClockIds(element, info, name))
            return false;
        next = Next::Entity;
    }
    else if (typeText == "vendor")
    {
        info.usbIds.type = 7;
        next = Next::Vendor;
    }
    else if (typeText == "memory")
    {
        info.usbIds.type = 3;
        if (!(inMemoryBlock && inherited.entityId != 0xFFFFFFFFu))
        {
            if (!ReadMemoryBlockAddress(element, info, name, blocks))
                return false;
        }
        next = Next::Memory;
    }
    else if (typeText == "sample-rate")
    {
        info.usbIds.type = 2;
        next = Next::Entity;
    }
    else if (typeText == "audio-control")
    {
        info.usbIds.type = 0;
        next = Next::Entity;
    }
    else
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: unknown parameter type ", typeText,
                 "for param ", name);
        return false;
    }
    return true;
}

// The entity of an audio control (not already defined by its parent) and, for a plain audio control,
// its control selector and channels.
bool ReadEntityAddress(const xml_tools::Node* element, const UsbIds& inherited, SUSBParameterInfo& info,
                       const std::string& name)
{
    const xml_tools::Attribute* entity = Find(element, "entity-id");
    if (entity != nullptr && inherited.entityId != 0xFFFFFFFFu)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: audio control ", name,
                 " redefines entity id that was already defined in parent.");
        return false;
    }
    if (entity == nullptr)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: audio control ", name,
                 " doesn't have an entity-id or endpoint-id");
        return false;
    }
    info.usbIds.entityId = static_cast<std::uint32_t>(Number(entity));
    if (info.usbIds.type == 0)
    {
        const xml_tools::Attribute* selector = Find(element, "control-selector");
        if (selector == nullptr)
        {
            WriteLog("parameters", ELogLevel::Error, "[XML] Error in audio control ", name,
                     ": if the audio control doesn't target an enpoint, it must have a control-selector.");
            return false;
        }
        const std::uint16_t code = ReadControlSelector(Text(selector));
        info.valueWidth = static_cast<std::uint8_t>(code >> 8);
        info.controlSelector = static_cast<std::uint8_t>(code & 0xFF);
        const xml_tools::Attribute* channel = Find(element, "channel-number");
        const xml_tools::Attribute* left = Find(element, "channel-number-left");
        const xml_tools::Attribute* right = Find(element, "channel-number-right");
        if (channel != nullptr)
        {
            info.channelNumber = Number(channel);
        }
        else if (left != nullptr && right != nullptr)
        {
            info.channelNumber = Number(left);
            info.channelNumberRight = Number(right);
        }
        else
        {
            WriteLog("parameters", ELogLevel::Error, "[XML] Error: audio control ", name,
                     ": missing channel (need channel-number, or channel-number-left and "
                     "channel-number-right)");
            return false;
        }
    }
    return true;
}

// The item of a memory parameter: its size in bits, or a byte size that puts it in data mode.
bool ReadMemoryItem(const xml_tools::Node* element, SUSBParameterInfo& info, const std::string& name)
{
    const xml_tools::Attribute* itemId = Find(element, "item-id");
    const xml_tools::Attribute* itemOffset = Find(element, "item-offset");
    const xml_tools::Attribute* itemName = Find(element, "item-name");
    info.itemId = itemId != nullptr ? Number(itemId) : -1;
    info.itemOffset = itemOffset != nullptr ? Number(itemOffset) : -1;
    info.itemName = itemName != nullptr ? Text(itemName) : std::string();
    const xml_tools::Attribute* itemSize = Find(element, "item-size");
    const xml_tools::Attribute* byteSize = Find(element, "bytesize");
    if (itemSize != nullptr)
    {
        info.itemSize = Number(itemSize);
    }
    else if (byteSize != nullptr)
    {
        const int bytes = Number(byteSize);
        info.value.SetBytes(nullptr, static_cast<std::size_t>(std::max(bytes, 0)));
        info.itemSize = bytes * 8;
        WriteLog("parameters", ELogLevel::Info, "[XML] this parameters is set to data mode: ", name);
    }
    else
    {
        WriteLog("parameters", ELogLevel::Error,
                 "[XML] Missing property item size or bytesize for memory param ", name);
        return false;
    }
    return true;
}

// The control request of a vendor parameter, in data mode.
bool ReadVendorRequest(const xml_tools::Node* element, SUSBParameterInfo& info, const std::string& name)
{
    if (const xml_tools::Attribute* byteSize = Find(element, "bytesize"))
        info.value.SetBytes(nullptr, static_cast<std::size_t>(std::max(Number(byteSize), 0)));
    WriteLog("parameters", ELogLevel::Info, "[XML] this parameters is set to data mode: ", name);
    const xml_tools::Attribute* request = Find(element, "request");
    const xml_tools::Attribute* index = Find(element, "index");
    const xml_tools::Attribute* value = Find(element, "value");
    const xml_tools::Attribute* recipient = Find(element, "recipient");
    if (request == nullptr || index == nullptr || value == nullptr || recipient == nullptr)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: param ", name,
                 " of type vendor must have request index and value.");
        return false;
    }
    info.usbIds.request = static_cast<std::uint8_t>(Number(request) & 0xFF);
    info.usbIds.requestIndex = static_cast<std::uint16_t>(Number(index) & 0xFFFF);
    info.usbIds.requestValue = static_cast<std::uint16_t>(Number(value) & 0xFFFF);
    const std::string recipientText = Text(recipient);
    if (recipientText == "device")
        info.usbIds.recipient = 0;
    else if (recipientText == "interface")
        info.usbIds.recipient = 1;
    else if (recipientText == "endpoint")
        info.usbIds.recipient = 3;
    else
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error: param ", name,
                 " of type vendor must have a recipient among device interface or endpoint.");
        return false;
    }
    return true;
}

} // namespace

void ReadUsbAddressing(USBParameterLoader& loader, const xml_tools::Node* element, const UsbIds& inherited,
                       USBParameterLoader::ParamTable& params, USBParameterLoader::BlockTable& blocks,
                       std::uint32_t& counter)
{
    SUSBParameterInfo info;
    info.usbIds = inherited;
    const xml_tools::Attribute* nameAttribute = Find(element, "name");
    xml_tools::require_attribute(nameAttribute, "USBParameterLoader", 172, "name");
    const std::string name = Text(nameAttribute);

    Next next = Next::Common;
    switch (inherited.type)
    {
    case 4: // HID report item
        if (!ReadHidItem(element, info, name))
            return;
        break;
    case 5: // DFU
        break;
    case 6: // ASIO
        ApplyOwnEntity(element, info, name);
        break;
    default:
        if (!ReadTypedParameter(element, inherited, info, name, blocks, next))
            return;
        break;
    }

    const bool complete = next == Next::Entity   ? ReadEntityAddress(element, inherited, info, name)
                          : next == Next::Memory ? ReadMemoryItem(element, info, name)
                          : next == Next::Vendor ? ReadVendorRequest(element, info, name)
                                                 : true;
    if (!complete)
        return;

    info.pollFrequency = ReadPollFrequency(element->first_attribute(), name);
    if (const xml_tools::Attribute* send = Find(element, "send-to-device"))
        info.sendToDevice = Bool(send, name);
    loader.createParameterFromNode(element, std::move(info), params, blocks, counter);
}

} // namespace Corvane

#include "slcc/src/Controller/USBParameterLoader.h"

#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "logging/Log.h"
#include "slcc/src/Controller/ParamValueConversions.h"
#include "slcc/src/Controller/UsbAddressing.h"

#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/DeclarativeUI/ConstantResolution.h"
#include "jucecorvanelib/src/DeclarativeUI/UIBuilderUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>

namespace Corvane
{

// The loader is a layout-language build context of its own: "constant" control nodes of the
// description files land here, and resolved texts read them.
struct USBParameterLoader::Context : JuceCorvaneLib::DeclarativeUI::BasicShared
{
};

// The attributes of a parameter element that the loader reads, found in one pass over the element's
// attributes instead of one search per name. Like a search by name, each slot holds the first
// attribute of its name.
struct USBParameterLoader::KnownAttributes
{
    enum Slot
    {
        kName,
        kSavedInGlobalPref,
        kSavedInDevicePref,
        kLoadOnlyAtInit,
        kSavedInPreset,
        kExportableParam,
        kCascadUpdateParam,
        kForcedImport,
        kSendToDevice,
        kOptionalAudioImport,
        kOptionalMidiImport,
        kOptionalClockImport,
        kMapping,
        kMappingMin,
        kMappingMax,
        kMappingPrecision,
        kMappingFinePrecision,
        kDisplayName,
        kValType,
        kDefaultVal,
        kResetable,
        kDefaultValNorm,
        kDefaultValMapped,
        kDataSizeWord,
        kDataSize,
        kSingleId,
        kUnit,
        kParamId,
        kFromParamId,
        kNbParamId,
        kData,
        kSlotCount
    };

    explicit KnownAttributes(const xml_tools::Node* element);
    const xml_tools::Attribute* operator[](Slot slot) const { return slots[slot]; }

    static constexpr std::size_t kLongest = 22;
    static constexpr int kMostOfOneLength = 4;
    // The lookup by length below holds every name.
    static constexpr bool NamesFitTheLookup()
    {
        for (int slot = 0; slot < kSlotCount; ++slot)
        {
            int sameLength = 0;
            for (int other = 0; other < kSlotCount; ++other)
                sameLength += kNames[other].size() == kNames[slot].size() ? 1 : 0;
            if (kNames[slot].size() > kLongest || sameLength > kMostOfOneLength)
                return false;
        }
        return true;
    }

    // The slots of the names of each length: the length picks the few candidates.
    struct Candidates
    {
        int count = 0;
        int slot[kMostOfOneLength] = {};
    };
    static constexpr std::array<Candidates, kLongest + 1> ByLength()
    {
        std::array<Candidates, kLongest + 1> table{};
        for (int slot = 0; slot < kSlotCount; ++slot)
        {
            Candidates& candidates = table[kNames[slot].size()];
            candidates.slot[candidates.count++] = slot;
        }
        return table;
    }

    // Names are short: a plain loop beats a call to compare them.
    static bool Same(std::string_view known, std::string_view name)
    {
        for (std::size_t i = 0; i < name.size(); ++i)
            if (known[i] != name[i])
                return false;
        return true;
    }

    static constexpr std::string_view kNames[kSlotCount] = {
        "name",
        "savedinglobalpref",
        "savedindevicepref",
        "loadonlyatinit",
        "savedinpreset",
        "exportableparam",
        "cascadupdateparam",
        "forcedimport",
        "send-to-device",
        "optional-audio-import",
        "optional-midi-import",
        "optional-clock-import",
        "mapping",
        "mapping-min",
        "mapping-max",
        "mapping-precision",
        "mapping-fine-precision",
        "display_name",
        "valtype",
        "defaultval",
        "resetable",
        "defaultvalnorm",
        "defaultvalmapped",
        "datasize",
        "data-size",
        "singleid",
        "unit",
        "paramid",
        "from_paramid",
        "nb_paramid",
        "data",
    };

private:
    const xml_tools::Attribute* slots[kSlotCount] = {};
};

USBParameterLoader::KnownAttributes::KnownAttributes(const xml_tools::Node* element)
{
    static_assert(NamesFitTheLookup(), "an attribute name too long, or too many names of one length");
    static constexpr std::array<Candidates, kLongest + 1> kByLength = ByLength();
    for (const xml_tools::Attribute* attribute = element->first_attribute(); attribute != nullptr;
         attribute = attribute->next_attribute())
    {
        const std::string_view name(attribute->name(), attribute->name_size());
        if (name.size() > kLongest)
            continue;
        const Candidates& candidates = kByLength[name.size()];
        for (int i = 0; i < candidates.count; ++i)
        {
            const int slot = candidates.slot[i];
            if (Same(kNames[slot], name))
            {
                if (slots[slot] == nullptr)
                    slots[slot] = attribute;
                break;
            }
        }
    }
}

namespace
{

// With the name's length given, the parser does not measure the name again for every call.
const xml_tools::Attribute* Find(const xml_tools::Node* element, std::string_view name)
{
    return element->first_attribute(name.data(), name.size());
}

std::string Text(const xml_tools::Attribute* attribute)
{
    return std::string(attribute->value(), attribute->value_size());
}

// Integers of the description files: decimal, or with a base prefix ("0x" hexadecimal, "0" octal).
int Decimal(const xml_tools::Attribute* attribute)
{
    return std::stoi(Text(attribute));
}

int WithBasePrefix(const std::string& text)
{
    return std::stoi(text, nullptr, 0);
}

bool Readable(const std::string& path)
{
    std::ifstream file(path);
    return file.good();
}

std::string Normalised(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

const std::map<std::string, std::int32_t, std::less<>> kInterfaceKinds = {
    {"audio-control", 0}, {"hid", 4}, {"DFU", 5}, {"ASIO", 6}};

} // namespace

USBParameterLoader::USBParameterLoader() : context(std::make_unique<Context>()) {}

USBParameterLoader::~USBParameterLoader() = default;

std::string USBParameterLoader::Resolve(const xml_tools::Attribute* attribute)
{
    const std::string_view text(attribute->value(), attribute->value_size());
    return JuceCorvaneLib::DeclarativeUI::ResolveConstantsAndTranslate(*context, text);
}

void USBParameterLoader::ExpandChildren(const xml_tools::Node* element,
                                        const std::function<void(xml_tools::Node*)>& consumer)
{
    JuceCorvaneLib::DeclarativeUI::ExpandControlNodes(element, *context, nullptr, 0, consumer,
                                                      JuceCorvaneLib::DeclarativeUI::ForbidArrays);
}

std::string USBParameterLoader::IncludedPath(const std::string& filename) const
{
    const std::filesystem::path name(filename);
    bool confined = !filename.empty() && !name.is_absolute();
    for (const auto& part : name)
        confined = confined && part != "..";
    if (!confined)
    {
        WriteLog("parameters", ELogLevel::Error,
                 "[XML] Include refused, the name must stay in the parameter folder: ", filename);
        return std::string();
    }
    const std::string& including = loading.back();
    const std::size_t slash = including.rfind('/');
    const std::string path =
        slash == std::string::npos ? filename : including.substr(0, slash + 1) + filename;
    // Links must not lead out of the folder either.
    const std::string resolved = Normalised(path);
    if (resolved.compare(0, rootFolder.size() + 1, rootFolder + "/") != 0)
    {
        WriteLog("parameters", ELogLevel::Error,
                 "[XML] Include refused, the name must stay in the parameter folder: ", filename);
        return std::string();
    }
    return path;
}

bool USBParameterLoader::LoadXML(const std::string& path, USBDeviceDescriptor& descriptor, ParamTable& params,
                                 BlockTable& blocks, std::uint32_t& counter, bool keep)
{
    if (!keep)
    {
        params.clear();
        blocks.clear();
    }
    if (!Readable(path))
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] File not existing ", path);
        return false;
    }
    const std::string normalised = Normalised(path);
    for (const std::string& open : loading)
    {
        if (Normalised(open) == normalised)
        {
            WriteLog("parameters", ELogLevel::Error, "[XML] Include cycle: ", path,
                     " is already being loaded");
            return false;
        }
    }
    if (loading.empty())
    {
        const std::size_t slash = normalised.rfind('/');
        rootFolder = slash == std::string::npos ? std::string(".") : normalised.substr(0, slash);
    }
    loading.push_back(path);
    struct PopOnExit
    {
        std::vector<std::string>& stack;
        ~PopOnExit() { stack.pop_back(); }
    } popOnExit{loading};

    WriteLog("parameters", ELogLevel::Notice, "[XML] Parse file ", path);
    try
    {
        auto document = std::make_unique<xml_tools::Document>();
        std::string buffer;
        const bool hasText = xml_tools::load_xml_file(path, document, buffer, false);
        const xml_tools::Node* root = hasText && document ? document->first_node("rootnode") : nullptr;
        if (root == nullptr)
        {
            WriteLog("parameters", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [", "LoadXML", "] ",
                     " Error on opening XML document ", path);
            xml_tools::require_node(root, "USBParameterLoader", __LINE__, "rootnode");
        }
        roots.push_back(root);
        // Item lists are remembered by node, and nodes live no longer than their file's load.
        ForgetLists();
        struct PopRoot
        {
            USBParameterLoader& loader;
            ~PopRoot()
            {
                loader.roots.pop_back();
                loader.ForgetLists();
            }
        } popRoot{*this};

        try
        {
            if (const xml_tools::Node* usb = root->first_node("usb"))
            {
                const xml_tools::Attribute* productId = Find(usb, "product-id");
                const xml_tools::Attribute* vendorId = Find(usb, "vendor-id");
                const xml_tools::Attribute* sku = Find(usb, "sku");
                if (productId == nullptr || vendorId == nullptr || sku == nullptr)
                {
                    WriteLog("parameters", ELogLevel::Error, "[XML] Error: the usb node of ", path,
                             " must have a vendor-id, a product-id and a sku");
                    return false;
                }
                descriptor.productId = Text(productId);
                descriptor.vendorId = Text(vendorId);
                descriptor.sku = Text(sku);
                if (const xml_tools::Attribute* corvaneId = Find(usb, "corvane-product-id"))
                    descriptor.corvaneProductId = std::atoi(Text(corvaneId).c_str());
                else
                    WriteLog("parameters", ELogLevel::Warning, "Cannot find Corvane ProductId for device.");
                for (const xml_tools::Node* interface = usb->first_node("interface"); interface != nullptr;
                     interface = interface->next_sibling("interface"))
                {
                    const xml_tools::Attribute* type = Find(interface, "type");
                    const xml_tools::Attribute* interfaceId = Find(interface, "interface-id");
                    const std::string typeText = type != nullptr ? Text(type) : std::string();
                    const auto kind = kInterfaceKinds.find(typeText);
                    if (kind == kInterfaceKinds.end())
                    {
                        WriteLog("param", ELogLevel::Error,
                                 "Could not create interface from node with type : ", typeText);
                        return false;
                    }
                    if (interfaceId == nullptr)
                    {
                        WriteLog("parameters", ELogLevel::Error,
                                 "[XML] Error: an interface node must have an interface-id.");
                        return false;
                    }
                    UsbIds address;
                    address.type = kind->second;
                    address.interfaceId = static_cast<std::uint32_t>(Decimal(interfaceId));
                    CreateInterfaceChildren(interface, address, params, blocks, counter);
                }
            }
        }
        catch (const std::exception& error)
        {
            WriteLog("parameters", ELogLevel::Error, "Exception loading XML USB node ", error.what());
        }

        try
        {
            if (const xml_tools::Node* internal = root->first_node("internal"))
                ExpandChildren(internal, [&](xml_tools::Node* element)
                               { LoadInternalElement(element, descriptor, params, blocks, counter); });
        }
        catch (const std::exception& error)
        {
            WriteLog("parameters", ELogLevel::Error, "Exception loading XML Internal node ", error.what());
        }
        WriteLog("parameters", ELogLevel::Notice, "[XML] Parse file OK");
        return true;
    }
    catch (const std::exception& error)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error on parse file ", path);
        return false;
    }
}

bool USBParameterLoader::LoadOnlyUsbIds(const std::string& path, std::int32_t& vendorId,
                                        std::int32_t& productId)
{
    if (!Readable(path))
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] File not existing ", path);
        return false;
    }
    WriteLog("parameters", ELogLevel::Notice, "[XML] Parse file ", path);
    try
    {
        auto document = std::make_unique<xml_tools::Document>();
        std::string buffer;
        const bool hasText = xml_tools::load_xml_file(path, document, buffer, false);
        const xml_tools::Node* root = hasText && document ? document->first_node("rootnode") : nullptr;
        if (root == nullptr)
            WriteLog("parameters", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [", "LoadOnlyUsbIds",
                     "] ", " Error on opening XML document ", path);
        xml_tools::require_node(root, "USBParameterLoader", __LINE__, "rootnode");
        const xml_tools::Node* usb = root->first_node("usb");
        if (usb == nullptr)
            WriteLog("parameters", ELogLevel::Error, SL_SOURCE_FILE, ":", __LINE__, " [", "LoadOnlyUsbIds",
                     "] ", " Error on parse file ", path);
        xml_tools::require_node(usb, "USBParameterLoader", __LINE__, "usb");
        const xml_tools::Attribute* vendor = Find(usb, "vendor-id");
        const xml_tools::Attribute* product = Find(usb, "product-id");
        xml_tools::require_attribute(vendor, "USBParameterLoader", __LINE__, "vendor-id");
        xml_tools::require_attribute(product, "USBParameterLoader", __LINE__, "product-id");
        vendorId = WithBasePrefix(Text(vendor));
        productId = WithBasePrefix(Text(product));
        return true;
    }
    catch (const std::exception&)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error on parse file ", path);
        return false;
    }
}

void USBParameterLoader::CreateInterfaceChildren(const xml_tools::Node* element, UsbIds address,
                                                 ParamTable& params, BlockTable& blocks,
                                                 std::uint32_t& counter)
{
    ExpandChildren(element,
                   [&](xml_tools::Node* child)
                   {
                       const std::string_view tag(child->name(), child->name_size());
                       if (tag == "param")
                       {
                           ReadUsbAddressing(*this, child, address, params, blocks, counter);
                       }
                       else if (tag == "entity")
                       {
                           UsbIds entity = address;
                           const xml_tools::Attribute* entityId = Find(child, "entity-id");
                           if (entityId == nullptr)
                           {
                               WriteLog("parameters", ELogLevel::Error,
                                        "[XML] Error: an entity node must have an entity-id or endpoint-id.");
                               return;
                           }
                           entity.entityId = static_cast<std::uint32_t>(Decimal(entityId));
                           CreateInterfaceChildren(child, entity, params, blocks, counter);
                       }
                       else if (tag == "memory-block")
                       {
                           UsbIds block = address;
                           block.type = 3;
                           if (const xml_tools::Attribute* entityId = Find(child, "entity-id"))
                               block.entityId = static_cast<std::uint32_t>(Decimal(entityId));
                           const xml_tools::Attribute* blockId = Find(child, "block-id");
                           if (blockId == nullptr)
                           {
                               WriteLog("parameters", ELogLevel::Error,
                                        "[XML] Error: a memory block must have a block-id.");
                               return;
                           }
                           block.address = static_cast<std::uint32_t>(Decimal(blockId)) << 8;
                           blocks[block].pollFrequency = static_cast<std::int32_t>(
                               ReadPollFrequency(child->first_attribute(), "memory-block"));
                           CreateInterfaceChildren(child, block, params, blocks, counter);
                       }
                   });
}

void USBParameterLoader::LoadInternalElement(const xml_tools::Node* element, USBDeviceDescriptor& descriptor,
                                             ParamTable& params, BlockTable& blocks, std::uint32_t& counter)
{
    if (std::string_view(element->name(), element->name_size()) == "xmlfile_parameters")
    {
        const xml_tools::Attribute* title = Find(element, "title");
        if (title == nullptr)
            throw CException("xmlfile_parameters node havn't any title.", "USBParameterLoader", __LINE__);
        const xml_tools::Attribute* filename = Find(element, "filename");
        if (filename == nullptr)
            throw CException("Node " + Text(title) + " havn't filename attribute.", "USBParameterLoader",
                             __LINE__);
        const std::string included = IncludedPath(Text(filename));
        if (!included.empty())
            LoadXML(included, descriptor, params, blocks, counter, true);
        return;
    }

    const KnownAttributes found(element);
    SUSBParameterInfo& info = FreshDescription();
    info.internal = true;
    const xml_tools::Attribute* nameAttribute = found[KnownAttributes::kName];
    xml_tools::require_attribute(nameAttribute, "USBParameterLoader", __LINE__, "name");
    const std::string_view name(nameAttribute->value(), nameAttribute->value_size());

    // Bits of the flag attributes, in the order they are read.
    struct FlagAttribute
    {
        KnownAttributes::Slot slot;
        std::uint64_t bit;
    };
    static constexpr FlagAttribute kPlainFlags[] = {
        {KnownAttributes::kSavedInPreset, SUSBParameterInfo::kFlagInPresets},
        {KnownAttributes::kExportableParam, SUSBParameterInfo::kFlagExportable},
        {KnownAttributes::kCascadUpdateParam, SUSBParameterInfo::kFlagCascadingUpdate},
        {KnownAttributes::kForcedImport, SUSBParameterInfo::kFlagForcedOnImport},
    };
    static constexpr FlagAttribute kImportFlags[] = {
        {KnownAttributes::kOptionalAudioImport, SUSBParameterInfo::kFlagOptionalOnAudioImport},
        {KnownAttributes::kOptionalMidiImport, SUSBParameterInfo::kFlagOptionalOnMidiImport},
        {KnownAttributes::kOptionalClockImport, SUSBParameterInfo::kFlagOptionalOnClockImport},
    };
    auto flag = [&](KnownAttributes::Slot slot, bool fallback)
    {
        const xml_tools::Attribute* attribute = found[slot];
        return attribute != nullptr
                   ? xml_tools::string_to_bool(std::string_view(attribute->value(), attribute->value_size()),
                                               name,
                                               std::string_view(attribute->name(), attribute->name_size()))
                   : fallback;
    };
    if (flag(KnownAttributes::kSavedInGlobalPref, false))
        info.flags =
            (info.flags & ~SUSBParameterInfo::kStorageMask) | (1u << SUSBParameterInfo::kStorageShift);
    if (flag(KnownAttributes::kSavedInDevicePref, false))
        info.flags =
            (info.flags & ~SUSBParameterInfo::kStorageMask) | (2u << SUSBParameterInfo::kStorageShift);
    if (flag(KnownAttributes::kLoadOnlyAtInit, false))
        info.flags |= SUSBParameterInfo::kFlagStartUpOnly;
    for (const FlagAttribute& plain : kPlainFlags)
    {
        const bool fallback = plain.bit == SUSBParameterInfo::kFlagExportable;
        info.flags = flag(plain.slot, fallback) ? (info.flags | plain.bit) : (info.flags & ~plain.bit);
    }
    info.sendToDevice = flag(KnownAttributes::kSendToDevice, true);
    for (const FlagAttribute& import : kImportFlags)
        info.flags = flag(import.slot, false) ? (info.flags | import.bit) : (info.flags & ~import.bit);

    const xml_tools::Attribute* mappingTag = found[KnownAttributes::kMapping];
    std::string tag = mappingTag != nullptr ? Text(mappingTag) : std::string("linear");
    auto number = [&](KnownAttributes::Slot slot, float fallback)
    {
        const xml_tools::Attribute* attribute = found[slot];
        return attribute != nullptr ? std::stof(Text(attribute)) : fallback;
    };
    auto integer = [&](KnownAttributes::Slot slot)
    {
        const xml_tools::Attribute* attribute = found[slot];
        return attribute != nullptr ? Decimal(attribute) : -1;
    };
    if (tag != lastMapping.tag || lastMapping.tag.empty())
    {
        float order = 1.0f;
        float rizovi = 0.5f;
        const unsigned kind = MappingTools::PotardMappingUtils::ResolveMappingTag(tag, order, rizovi);
        lastMapping = {tag, kind, order, rizovi};
    }
    MappingTools::PotardMappingUtils::CreateMappingFromKind(info.mapping, lastMapping.kind, lastMapping.order,
                                                            lastMapping.rizovi);
    info.mapping.minimum = number(KnownAttributes::kMappingMin, 0.0f);
    info.mapping.maximum = number(KnownAttributes::kMappingMax, 1.0f);
    info.mapping.precision = integer(KnownAttributes::kMappingPrecision);
    info.mapping.finePrecision = integer(KnownAttributes::kMappingFinePrecision);
    info.mapping.inverted = false;
    info.mappingName = std::move(tag);
    CreateParameter(element, found, params, blocks, counter);
}

const std::vector<std::string>* USBParameterLoader::ResolvedItems(const xml_tools::Node* list) const
{
    if (!context->stringConstants.empty())
        return nullptr;
    for (std::size_t i = 0; i < resolvedCount; ++i)
        if (resolvedLists[i].list == list)
            return resolvedLists[i].items;
    return nullptr;
}

void USBParameterLoader::ForgetLists()
{
    resolvedCount = 0;
    lastList = nullptr;
}

void USBParameterLoader::RememberList(const xml_tools::Node* list, const std::vector<std::string>& items)
{
    if (list != nullptr && resolvedCount < resolvedLists.size())
        resolvedLists[resolvedCount++] = {list, &items};
}

bool USBParameterLoader::ReadOptions(const xml_tools::Node* element, SUSBParameterInfo& info,
                                     const xml_tools::Node*& resolvedList)
{
    resolvedList = nullptr;
    auto addOption = [&](const xml_tools::Node* item)
    {
        info.itemListUsed = true;
        const xml_tools::Attribute* text = Find(item, "text");
        xml_tools::require_attribute(text, "USBParameterLoader", __LINE__, "text");
        info.items.push_back(Resolve(text));
    };
    const xml_tools::Node* reference = element->first_node("item_list", 9);
    if (reference == nullptr)
    {
        if (element->first_node() == nullptr)
            return true;
        // Resolved while the expansion runs, so that loop values and scoped constants apply.
        ExpandChildren(element,
                       [&](xml_tools::Node* child)
                       {
                           if (std::string_view(child->name(), child->name_size()) == "item")
                               addOption(child);
                       });
        // Stored as read, without the slack of growing.
        info.items.shrink_to_fit();
        return true;
    }
    const xml_tools::Attribute* listName = Find(reference, "name");
    const std::string wanted = listName != nullptr ? Resolve(listName) : std::string("UNKNOWN_IDX");
    const xml_tools::Node* list = nullptr;
    if (lastList != nullptr && wanted == lastListName)
    {
        list = lastList;
    }
    else
    {
        for (const xml_tools::Node* candidate = roots.back()->first_node("item_list", 9);
             candidate != nullptr; candidate = candidate->next_sibling("item_list", 9))
        {
            const xml_tools::Attribute* candidateName = Find(candidate, "name");
            if (candidateName != nullptr &&
                std::string_view(candidateName->value(), candidateName->value_size()) == wanted)
            {
                list = candidate;
                lastList = candidate;
                lastListName = wanted;
                break;
            }
        }
    }
    const xml_tools::Node* source = list != nullptr ? list : element;
    if (source->first_node("item", 4) == nullptr)
        return false;
    if (list != nullptr)
    {
        if (const std::vector<std::string>* items = ResolvedItems(list))
        {
            info.itemListUsed = true;
            info.items = *items;
            return true;
        }
        if (context->stringConstants.empty())
            resolvedList = list;
    }
    // Stored as read: room for exactly the items, no slack.
    std::size_t count = 0;
    for (const xml_tools::Node* item = source->first_node("item", 4); item != nullptr;
         item = item->next_sibling("item", 4))
        ++count;
    info.items.reserve(count);
    for (const xml_tools::Node* item = source->first_node("item", 4); item != nullptr;
         item = item->next_sibling("item", 4))
        addOption(item);
    return true;
}

bool USBParameterLoader::createParameterFromNode(const xml_tools::Node* element, SUSBParameterInfo info,
                                                 ParamTable& params, BlockTable& blocks,
                                                 std::uint32_t& counter)
{
    FreshDescription() = std::move(info);
    return CreateParameter(element, KnownAttributes(element), params, blocks, counter);
}

SUSBParameterInfo& USBParameterLoader::FreshDescription()
{
    building.clear();
    return building.try_emplace(0).first->second;
}

bool USBParameterLoader::CreateParameter(const xml_tools::Node* element, const KnownAttributes& found,
                                         ParamTable& params, BlockTable& blocks, std::uint32_t& counter)
{
    SUSBParameterInfo& info = building.begin()->second;
    std::string name = Resolve(found[KnownAttributes::kName]);
    if (const xml_tools::Attribute* displayName = found[KnownAttributes::kDisplayName])
    {
        std::string resolved = Resolve(displayName);
        if (!resolved.empty())
            info.displayName = std::move(resolved);
    }
    // A data parameter (declared with a byte size) keeps its bytes: resetting it to a float would
    // lose the data mode and the size the device exchanges.
    const bool dataMode = info.value.GetType() == ParamValue::kType_Data;
    info.itemListUsed = false;
    info.items.clear();
    info.unit.clear();

    if (const xml_tools::Attribute* valType = found[KnownAttributes::kValType])
    {
        static constexpr std::string_view kValueTypes[] = {"bitfield", "value",  "enum",
                                                           "level",    "string", "array"};
        const std::string_view text(valType->value(), valType->value_size());
        const auto known = std::find(std::begin(kValueTypes), std::end(kValueTypes), text);
        if (known == std::end(kValueTypes))
        {
            WriteLog("parameters", ELogLevel::Warning, "Unknown valtype (", text, ") for parameter ", name);
        }
        else
        {
            info.valType = static_cast<std::int32_t>(known - std::begin(kValueTypes));
            if (info.valType == SUSBParameterInfo::kValString)
                if (const xml_tools::Attribute* defaultVal = found[KnownAttributes::kDefaultVal])
                {
                    const std::string bytes = Resolve(defaultVal);
                    info.defaultValue.SetBytes(bytes.data(), bytes.size());
                }
        }
    }

    const xml_tools::Node* resolvedList = nullptr;
    if (!ReadOptions(element, info, resolvedList))
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error for node ", name,
                 ": Item list was not found on root node");
        return false;
    }

    if (const xml_tools::Attribute* resetable = found[KnownAttributes::kResetable])
        info.resetable = std::stof(Text(resetable)) > 0.0f;

    std::optional<float> initial;
    if (const xml_tools::Attribute* norm = found[KnownAttributes::kDefaultValNorm])
        initial = std::stof(Text(norm));
    else if (const xml_tools::Attribute* mapped = found[KnownAttributes::kDefaultValMapped])
        initial =
            NormalizeThroughMapping(info.mapping, static_cast<float>(std::atof(Resolve(mapped).c_str())));
    if (initial)
        info.defaultNormValue = *initial;
    // Any other value becomes the float: the initial one, or 0.
    if (!dataMode)
    {
        const float start = initial.value_or(0.0f);
        info.value.SetData(&start, ParamValue::kType_Float, sizeof(float));
    }

    if (const xml_tools::Attribute* dataSize = found[KnownAttributes::kDataSizeWord])
        info.dataSize = Decimal(dataSize);
    else if (const xml_tools::Attribute* dataSizeAlt = found[KnownAttributes::kDataSize])
        info.dataSize = Decimal(dataSizeAlt);
    if (const xml_tools::Attribute* singleId = found[KnownAttributes::kSingleId])
        info.singleId = Decimal(singleId);
    if (const xml_tools::Attribute* unit = found[KnownAttributes::kUnit])
        info.unit = Text(unit);

    const xml_tools::Attribute* paramId = found[KnownAttributes::kParamId];
    const xml_tools::Attribute* fromId = found[KnownAttributes::kFromParamId];
    const xml_tools::Attribute* count = found[KnownAttributes::kNbParamId];
    if (paramId != nullptr)
    {
        const std::string_view text(paramId->value(), paramId->value_size());
        info.id = text == "next" ? counter : static_cast<std::uint32_t>(WithBasePrefix(std::string(text)));
        info.name = std::move(name);
        const std::uint32_t id = info.id;
        const SUSBParameterInfo* stored = StoreParameter(found, params, blocks);
        if (stored == nullptr)
            return false;
        RememberList(resolvedList, stored->items);
        counter = id + 1;
        return true;
    }
    if (fromId != nullptr && count != nullptr)
    {
        bool stored = false;
        for (int i = 0; i < Decimal(count); ++i)
        {
            info.id = static_cast<std::uint32_t>(WithBasePrefix(Text(fromId)) + i);
            info.name = name + std::to_string(i + 1);
            const SUSBParameterInfo* copy = StoreCopy(found, info.id, params, blocks);
            if (copy == nullptr)
                return false;
            if (!stored)
                RememberList(resolvedList, copy->items);
            stored = true;
        }
        if (!stored)
        {
            // An empty range declares nothing; the counter stays where it was.
            WriteLog("parameters", ELogLevel::Error, "[XML] Error in param ids for node ", name);
            return false;
        }
        counter = info.id + 1;
        return true;
    }
    WriteLog("parameters", ELogLevel::Error, "[XML] Error in param ids for node ", name);
    return false;
}

const SUSBParameterInfo* USBParameterLoader::StoreParameter(const KnownAttributes& found, ParamTable& params,
                                                            BlockTable& blocks)
{
    ParamTable::node_type node = building.extract(building.begin());
    node.key() = node.mapped().id;
    // Ids mostly grow: one above every stored id goes in at the end without a search.
    ParamTable::iterator entry;
    if (!params.empty() && std::prev(params.end())->first < node.key())
    {
        entry = params.insert(params.end(), std::move(node));
    }
    else
    {
        ParamTable::insert_return_type result = params.insert(std::move(node));
        if (!result.inserted)
        {
            // Stored only when the id is free; a rejected description stays as it was.
            const SUSBParameterInfo& rejected = result.node.mapped();
            WriteLog("parameters", ELogLevel::Error, "[XML] Error in param ids for node ", rejected.name,
                     ": Param Id ", rejected.id, " already exists!");
            return nullptr;
        }
        entry = result.position;
    }
    CompleteStored(found, entry->second, blocks);
    return &entry->second;
}

const SUSBParameterInfo* USBParameterLoader::StoreCopy(const KnownAttributes& found, std::uint32_t id,
                                                       ParamTable& params, BlockTable& blocks)
{
    const SUSBParameterInfo& info = building.begin()->second;
    ParamTable::iterator entry;
    bool inserted = true;
    if (!params.empty() && std::prev(params.end())->first < id)
        entry = params.emplace_hint(params.end(), id, info);
    else
        std::tie(entry, inserted) = params.try_emplace(id, info);
    if (!inserted)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error in param ids for node ", info.name,
                 ": Param Id ", id, " already exists!");
        return nullptr;
    }
    CompleteStored(found, entry->second, blocks);
    return &entry->second;
}

void USBParameterLoader::CompleteStored(const KnownAttributes& found, SUSBParameterInfo& stored,
                                        BlockTable& blocks)
{
    // Listed in its block only once it is stored, so a rejected duplicate never polls in place of
    // the parameter that owns the id.
    if (!stored.internal && (stored.usbIds.type == 3 || stored.usbIds.type == 4))
        blocks[stored.usbIds].paramIds.push_back(stored.id);
    const xml_tools::Attribute* dataSize = found[KnownAttributes::kDataSize];
    const xml_tools::Attribute* data = found[KnownAttributes::kData];
    if (dataSize != nullptr || data != nullptr)
    {
        std::string bytes = data != nullptr ? Text(data) : std::string();
        const int size = dataSize != nullptr ? Decimal(dataSize) : 0;
        if (size > 0 && bytes.size() < static_cast<std::size_t>(size))
            bytes.resize(static_cast<std::size_t>(size), '\0');
        stored.value.SetBytes(bytes.data(), bytes.size());
    }
}

} // namespace Corvane

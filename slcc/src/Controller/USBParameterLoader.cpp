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

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace Corvane
{

// The loader is a layout-language build context of its own: "constant" control nodes of the
// description files land here, and resolved texts read them.
struct USBParameterLoader::Context : JuceCorvaneLib::DeclarativeUI::BasicShared
{
};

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

bool Bool(const xml_tools::Attribute* attribute, const std::string& paramName)
{
    return xml_tools::string_to_bool(Text(attribute), paramName,
                                     std::string_view(attribute->name(), attribute->name_size()));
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

// Bits of the application parameters' flag attributes, in the order they are read.
struct FlagAttribute
{
    std::string_view name;
    std::uint64_t bit;
};
const FlagAttribute kPlainFlags[] = {
    {"savedinpreset", SUSBParameterInfo::kFlagInPresets},
    {"exportableparam", SUSBParameterInfo::kFlagExportable},
    {"cascadupdateparam", SUSBParameterInfo::kFlagCascadingUpdate},
    {"forcedimport", SUSBParameterInfo::kFlagForcedOnImport},
};
const FlagAttribute kImportFlags[] = {
    {"optional-audio-import", SUSBParameterInfo::kFlagOptionalOnAudioImport},
    {"optional-midi-import", SUSBParameterInfo::kFlagOptionalOnMidiImport},
    {"optional-clock-import", SUSBParameterInfo::kFlagOptionalOnClockImport},
};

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
        struct PopRoot
        {
            std::vector<const xml_tools::Node*>& stack;
            ~PopRoot() { stack.pop_back(); }
        } popRoot{roots};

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

    SUSBParameterInfo info;
    info.internal = true;
    const xml_tools::Attribute* nameAttribute = Find(element, "name");
    xml_tools::require_attribute(nameAttribute, "USBParameterLoader", __LINE__, "name");
    const std::string name = Text(nameAttribute);

    auto flag = [&](std::string_view attribute, bool fallback)
    {
        const xml_tools::Attribute* found = Find(element, attribute);
        return found != nullptr ? Bool(found, name) : fallback;
    };
    if (flag("savedinglobalpref", false))
        info.flags =
            (info.flags & ~SUSBParameterInfo::kStorageMask) | (1u << SUSBParameterInfo::kStorageShift);
    if (flag("savedindevicepref", false))
        info.flags =
            (info.flags & ~SUSBParameterInfo::kStorageMask) | (2u << SUSBParameterInfo::kStorageShift);
    if (flag("loadonlyatinit", false))
        info.flags |= SUSBParameterInfo::kFlagStartUpOnly;
    for (const FlagAttribute& plain : kPlainFlags)
    {
        const bool fallback = plain.bit == SUSBParameterInfo::kFlagExportable;
        info.flags = flag(plain.name, fallback) ? (info.flags | plain.bit) : (info.flags & ~plain.bit);
    }
    info.sendToDevice = flag("send-to-device", true);
    for (const FlagAttribute& import : kImportFlags)
        info.flags = flag(import.name, false) ? (info.flags | import.bit) : (info.flags & ~import.bit);

    const xml_tools::Attribute* mappingTag = Find(element, "mapping");
    const std::string tag = mappingTag != nullptr ? Text(mappingTag) : std::string("linear");
    auto number = [&](std::string_view attribute, float fallback)
    {
        const xml_tools::Attribute* found = Find(element, attribute);
        return found != nullptr ? std::stof(Text(found)) : fallback;
    };
    auto integer = [&](std::string_view attribute)
    {
        const xml_tools::Attribute* found = Find(element, attribute);
        return found != nullptr ? Decimal(found) : -1;
    };
    float order = 1.0f;
    float rizovi = 0.5f;
    const unsigned kind = MappingTools::PotardMappingUtils::ResolveMappingTag(tag, order, rizovi);
    MappingTools::PotardMappingHolder holder;
    MappingTools::PotardMappingUtils::CreateMappingFromKind(holder, kind, order, rizovi);
    holder.minimum = number("mapping-min", 0.0f);
    holder.maximum = number("mapping-max", 1.0f);
    holder.precision = integer("mapping-precision");
    holder.finePrecision = integer("mapping-fine-precision");
    holder.inverted = false;
    info.mapping = std::move(holder);
    info.mappingName = tag;
    createParameterFromNode(element, std::move(info), params, blocks, counter);
}

bool USBParameterLoader::ReadOptions(const xml_tools::Node* element, SUSBParameterInfo& info)
{
    auto addOption = [&](const xml_tools::Node* item)
    {
        info.itemListUsed = true;
        const xml_tools::Attribute* text = Find(item, "text");
        xml_tools::require_attribute(text, "USBParameterLoader", __LINE__, "text");
        info.items.push_back(Resolve(text));
    };
    const xml_tools::Node* reference = element->first_node("item_list");
    if (reference == nullptr)
    {
        // Resolved while the expansion runs, so that loop values and scoped constants apply.
        ExpandChildren(element,
                       [&](xml_tools::Node* child)
                       {
                           if (std::string_view(child->name(), child->name_size()) == "item")
                               addOption(child);
                       });
        return true;
    }
    const xml_tools::Attribute* listName = Find(reference, "name");
    const std::string wanted = listName != nullptr ? Resolve(listName) : std::string("UNKNOWN_IDX");
    const xml_tools::Node* list = nullptr;
    for (const xml_tools::Node* candidate = roots.back()->first_node("item_list"); candidate != nullptr;
         candidate = candidate->next_sibling("item_list"))
    {
        const xml_tools::Attribute* candidateName = Find(candidate, "name");
        if (candidateName != nullptr && Text(candidateName) == wanted)
        {
            list = candidate;
            break;
        }
    }
    const xml_tools::Node* source = list != nullptr ? list : element;
    if (source->first_node("item") == nullptr)
        return false;
    for (const xml_tools::Node* item = source->first_node("item"); item != nullptr;
         item = item->next_sibling("item"))
        addOption(item);
    return true;
}

bool USBParameterLoader::createParameterFromNode(const xml_tools::Node* element, SUSBParameterInfo info,
                                                 ParamTable& params, BlockTable& blocks,
                                                 std::uint32_t& counter)
{
    const std::string name = Resolve(Find(element, "name"));
    if (const xml_tools::Attribute* displayName = Find(element, "display_name"))
    {
        std::string resolved = Resolve(displayName);
        if (!resolved.empty())
            info.displayName = std::move(resolved);
    }
    // A data parameter (declared with a byte size) keeps its bytes: resetting it to a float would
    // lose the data mode and the size the device exchanges.
    const bool dataMode = info.value.GetType() == ParamValue::kType_Data;
    if (!dataMode)
        info.value = ParamValue();
    info.itemListUsed = false;
    info.items.clear();
    info.unit.clear();

    if (const xml_tools::Attribute* valType = Find(element, "valtype"))
    {
        static const std::map<std::string, std::int32_t, std::less<>> kValueTypes = {
            {"bitfield", 0}, {"value", 1}, {"enum", 2}, {"level", 3}, {"string", 4}, {"array", 5}};
        const std::string text = Text(valType);
        const auto found = kValueTypes.find(text);
        if (found == kValueTypes.end())
        {
            WriteLog("parameters", ELogLevel::Warning, "Unknown valtype (", text, ") for parameter ", name);
        }
        else
        {
            info.valType = found->second;
            if (found->second == SUSBParameterInfo::kValString)
                if (const xml_tools::Attribute* defaultVal = Find(element, "defaultval"))
                {
                    const std::string bytes = Resolve(defaultVal);
                    info.defaultValue.SetBytes(bytes.data(), bytes.size());
                }
        }
    }

    if (!ReadOptions(element, info))
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error for node ", name,
                 ": Item list was not found on root node");
        return false;
    }

    if (const xml_tools::Attribute* resetable = Find(element, "resetable"))
        info.resetable = std::stof(Text(resetable)) > 0.0f;

    std::optional<float> initial;
    if (const xml_tools::Attribute* norm = Find(element, "defaultvalnorm"))
        initial = std::stof(Text(norm));
    else if (const xml_tools::Attribute* mapped = Find(element, "defaultvalmapped"))
        initial =
            NormalizeThroughMapping(info.mapping, static_cast<float>(std::atof(Resolve(mapped).c_str())));
    if (initial)
    {
        info.defaultNormValue = *initial;
        if (!dataMode)
            info.value.SetData(&*initial, ParamValue::kType_Float, sizeof(float));
    }

    if (const xml_tools::Attribute* dataSize = Find(element, "datasize"))
        info.dataSize = Decimal(dataSize);
    else if (const xml_tools::Attribute* dataSizeAlt = Find(element, "data-size"))
        info.dataSize = Decimal(dataSizeAlt);
    if (const xml_tools::Attribute* singleId = Find(element, "singleid"))
        info.singleId = Decimal(singleId);
    if (const xml_tools::Attribute* unit = Find(element, "unit"))
        info.unit = Text(unit);

    const xml_tools::Attribute* paramId = Find(element, "paramid");
    const xml_tools::Attribute* fromId = Find(element, "from_paramid");
    const xml_tools::Attribute* count = Find(element, "nb_paramid");
    if (paramId != nullptr)
    {
        const std::string text = Text(paramId);
        info.id = text == "next" ? counter : static_cast<std::uint32_t>(WithBasePrefix(text));
        info.name = name;
        if (!StoreParameter(element, info, params, blocks))
            return false;
        counter = info.id + 1;
        return true;
    }
    if (fromId != nullptr && count != nullptr)
    {
        bool stored = false;
        for (int i = 0; i < Decimal(count); ++i)
        {
            info.id = static_cast<std::uint32_t>(WithBasePrefix(Text(fromId)) + i);
            info.name = name + std::to_string(i + 1);
            if (!StoreParameter(element, info, params, blocks))
                return false;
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

bool USBParameterLoader::StoreParameter(const xml_tools::Node* element, const SUSBParameterInfo& info,
                                        ParamTable& params, BlockTable& blocks)
{
    const auto [entry, inserted] = params.try_emplace(info.id, info);
    if (!inserted)
    {
        WriteLog("parameters", ELogLevel::Error, "[XML] Error in param ids for node ", info.name,
                 ": Param Id ", info.id, " already exists!");
        return false;
    }
    // Listed in its block only once it is stored, so a rejected duplicate never polls in place of
    // the parameter that owns the id.
    if (!info.internal && (info.usbIds.type == 3 || info.usbIds.type == 4))
        blocks[info.usbIds].paramIds.push_back(info.id);
    const xml_tools::Attribute* dataSize = Find(element, "data-size");
    const xml_tools::Attribute* data = Find(element, "data");
    if (dataSize != nullptr || data != nullptr)
    {
        std::string bytes = data != nullptr ? Text(data) : std::string();
        const int size = dataSize != nullptr ? Decimal(dataSize) : 0;
        if (size > 0 && bytes.size() < static_cast<std::size_t>(size))
            bytes.resize(static_cast<std::size_t>(size), '\0');
        entry->second.value.SetBytes(bytes.data(), bytes.size());
    }
    return true;
}

} // namespace Corvane

#pragma once

#include "basictools/xml/xml_tools.h"
#include "slcc/src/Controller/ParamBlock.h"
#include "slcc/src/Controller/SUSBParameterInfo.h"
#include "slcc/src/Controller/USBDeviceDescriptor.h"
#include "slcc/src/Controller/UsbIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane
{

// Reads parameter description files (the application's "param_base.xml" and each interface
// model's "param.xml", with their includes) into the tables of the parameter set: descriptions by
// id, polled blocks by USB address, the model's USB identity. Carries the layout-language context
// (constants, syntax) of one load; make a fresh loader for every load.
class USBParameterLoader
{
public:
    using ParamTable = std::map<std::uint32_t, SUSBParameterInfo>;
    using BlockTable = std::map<UsbIds, ParamBlock>;

    USBParameterLoader();
    ~USBParameterLoader();
    USBParameterLoader(const USBParameterLoader&) = delete;
    USBParameterLoader& operator=(const USBParameterLoader&) = delete;

    // Without `keep` both tables are emptied first. False when the file is missing, cannot be parsed,
    // has no "rootnode" or declares an unknown interface type; true otherwise, even when single
    // parameters or sections were rejected (logged under "parameters").
    bool LoadXML(const std::string& path, USBDeviceDescriptor& descriptor, ParamTable& params,
                 BlockTable& blocks, std::uint32_t& counter, bool keep);

    // Reads only the "vendor-id" and "product-id" of the file's "usb" element.
    static bool LoadOnlyUsbIds(const std::string& path, std::int32_t& vendorId, std::int32_t& productId);

    void CreateInterfaceChildren(const xml_tools::Node* element, UsbIds address, ParamTable& params,
                                 BlockTable& blocks, std::uint32_t& counter);
    // Completes the description from the common attributes and stores it; false when nothing was stored.
    bool createParameterFromNode(const xml_tools::Node* element, SUSBParameterInfo info, ParamTable& params,
                                 BlockTable& blocks, std::uint32_t& counter);

    // The attribute's text with the load's constants resolved and a whole "Tr{key}" translated.
    std::string Resolve(const xml_tools::Attribute* attribute);
    // Runs the consumer on every ordinary element that the element's children yield once the
    // control nodes are expanded.
    void ExpandChildren(const xml_tools::Node* element,
                        const std::function<void(xml_tools::Node*)>& consumer);

private:
    struct Context;
    struct KnownAttributes;

    void LoadInternalElement(const xml_tools::Node* element, USBDeviceDescriptor& descriptor,
                             ParamTable& params, BlockTable& blocks, std::uint32_t& counter);
    // Completes the description being built (`FreshDescription`) and stores it.
    bool CreateParameter(const xml_tools::Node* element, const KnownAttributes& found, ParamTable& params,
                         BlockTable& blocks, std::uint32_t& counter);
    // A new description in the map node it will be stored in: storing it hands the node over
    // instead of moving the description's many fields.
    SUSBParameterInfo& FreshDescription();
    // Stores the description being built under its id; the stored description, or null when the id
    // is taken.
    const SUSBParameterInfo* StoreParameter(const KnownAttributes& found, ParamTable& params,
                                            BlockTable& blocks);
    // Stores a copy of the description being built under `id`, as StoreParameter does.
    const SUSBParameterInfo* StoreCopy(const KnownAttributes& found, std::uint32_t id, ParamTable& params,
                                       BlockTable& blocks);
    // Lists a stored description in its block and gives it its initial bytes.
    void CompleteStored(const KnownAttributes& found, SUSBParameterInfo& stored, BlockTable& blocks);
    // False when the element names a list that has no items and has none of its own. Gives the
    // root list whose items it resolved afresh, for the table of resolved lists.
    bool ReadOptions(const xml_tools::Node* element, SUSBParameterInfo& info,
                     const xml_tools::Node*& resolvedList);
    // The options of a root item list as an earlier parameter of this file got them; null while
    // string constants could change them or when no parameter stored them yet.
    const std::vector<std::string>* ResolvedItems(const xml_tools::Node* list) const;
    void RememberList(const xml_tools::Node* list, const std::vector<std::string>& items);
    // Forgets the lists of a file whose nodes are about to go or to be looked at no longer.
    void ForgetLists();
    // The file an include names, or empty (logged) when the name would leave the loaded folder.
    std::string IncludedPath(const std::string& filename) const;

    std::unique_ptr<Context> context;
    // Holds the one description being built, keyed 0 until it is stored.
    ParamTable building;
    // Files being loaded, outermost first: an include of one of them is a cycle.
    std::vector<std::string> loading;
    // The folder of the outermost file; includes stay below it.
    std::string rootFolder;
    // "rootnode" of each file being loaded: item lists are looked up in the file of the parameter.
    std::vector<const xml_tools::Node*> roots;
    // Root item lists of the file being read that a stored parameter holds resolved (only while there
    // are no string constants, when resolving a text depends on nothing but the text). Kept in place:
    // a file has few lists, and those beyond the table are resolved for every parameter as before.
    struct ResolvedList
    {
        const xml_tools::Node* list = nullptr;
        const std::vector<std::string>* items = nullptr;
    };
    std::array<ResolvedList, 32> resolvedLists{};
    std::size_t resolvedCount = 0;
    // The mapping tag read last and what it names: descriptions mostly repeat one.
    struct ResolvedMapping
    {
        std::string tag;
        unsigned kind = 0;
        float order = 1.0f;
        float rizovi = 0.5f;
    };
    ResolvedMapping lastMapping;
    // The root item list of the file being read that was found last, and its name: parameters
    // mostly name the list the previous one named.
    const xml_tools::Node* lastList = nullptr;
    std::string lastListName;
};

} // namespace Corvane

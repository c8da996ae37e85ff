#include "jucecorvanelib/src/DeclarativeUI/ComponentNodeLocator.h"

#include "jucecorvanelib/src/DeclarativeUI/BasicShared.h"
#include "jucecorvanelib/src/Utils/ForLoopSource.h"
#include "jucecorvanelib/src/Utils/XMLUtils.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Corvane::JuceCorvaneLib::DeclarativeUI
{
namespace
{

using Node = xml_tools::Node;

Node* FirstChildElement(Node* parent, std::string_view name)
{
    for (Node* child = parent->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() == rapidxml::node_element &&
            (name.empty() || std::string_view(child->name(), child->name_size()) == name))
            return child;
    }
    return nullptr;
}

// The passes of each loop of the section, searching the whole section at each pass.
bool SearchLoops(Node* section, const std::string& title, BasicShared& shared, SComponentLocation& location)
{
    for (Node* loop : XMLUtils::CollectNodesByName(section, "for"))
    {
        std::vector<ForLoopSource> sources = ParseForSources(loop, shared);
        for (;;)
        {
            bool all = true;
            for (auto& source : sources)
                all = source.Next(shared, true) && all;
            if (!all)
                break;
            if (Node* found = XMLUtils::FindNodeByTitle(section, title, shared))
            {
                location.node = found;
                for (const auto& source : sources)
                    location.loopValues[source.name] = source.current;
                break;
            }
        }
        for (auto& source : sources)
            source.Discard(shared, true);
        if (location.node != nullptr)
            return true;
    }
    return false;
}

// `chain` holds the files whose includes are being followed, so that files including each
// other end the search instead of recursing without end.
SComponentLocation Locate(const std::string& folder, const std::string& file, const std::string& title,
                          const std::string& section, std::unique_ptr<XmlDocument>& document,
                          BasicShared& shared, bool skipSearch, bool followIncludes,
                          std::vector<std::string>& chain)
{
    SComponentLocation location;
    std::string content = xml_tools::read_file_content(folder + file);
    if (content.empty())
        return location;
    document.reset();
    document = std::make_unique<XmlDocument>(std::move(content), false, folder + file);
    Node* root = FirstChildElement(&document->document, "rootnode");
    if (root == nullptr)
        return location;
    Node* scope = FirstChildElement(root, section);
    if (scope == nullptr)
        scope = root;

    if (!skipSearch)
    {
        if (Node* found = XMLUtils::FindNodeByTitle(scope, title, shared))
        {
            location.node = found;
            location.file = file;
            return location;
        }
        if (SearchLoops(scope, title, shared, location))
        {
            location.file = file;
            return location;
        }
    }
    if (!followIncludes)
        return location;

    Node* components = FirstChildElement(root, "components");
    std::vector<std::string> includes;
    for (Node* include : XMLUtils::CollectNodesByName(components, "xmlfile_component"))
    {
        // An include without a file name is refused by the build; nothing to follow here.
        if (const xml_tools::Attribute* name = include->first_attribute("filename"))
            includes.emplace_back(name->value(), name->value_size());
    }
    chain.push_back(file);
    for (const bool nested : {false, true})
    {
        for (const std::string& included : includes)
        {
            if (nested && std::find(chain.begin(), chain.end(), included) != chain.end())
                continue;
            SComponentLocation found =
                Locate(folder, included, title, section, document, shared, nested, nested, chain);
            if (found.node != nullptr)
            {
                chain.pop_back();
                return found;
            }
        }
    }
    chain.pop_back();
    return location;
}

} // namespace

SComponentLocation LocateComponentNode(const std::string& folder, const std::string& file,
                                       const std::string& title, const std::string& section,
                                       std::unique_ptr<XmlDocument>& document, BasicShared& shared,
                                       bool skipSearch, bool followIncludes)
{
    std::vector<std::string> chain;
    return Locate(folder, file, title, section, document, shared, skipSearch, followIncludes, chain);
}

} // namespace Corvane::JuceCorvaneLib::DeclarativeUI

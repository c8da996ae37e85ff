#pragma once

#include <rapidxml/rapidxml.hpp>

#include <string>
#include <string_view>

namespace Corvane
{

// A parsed XML document that owns the text it was parsed from, so that the tree (which points
// into the text) can never outlive it. Made by xml_tools::parse_string and by the UI builder
// for whole layout files. Held by std::unique_ptr; neither copied nor moved.
class XmlDocument
{
public:
    // Parses `text` in place; keepMarkup keeps the declaration, comments, doctype and processing
    // instructions as nodes. A parse error throws CException naming `sourceName`.
    XmlDocument(std::string text, bool keepMarkup, std::string_view sourceName);
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    rapidxml::xml_document<char> document;
    std::string text;
    // The first top-level node, or the one after it when that is the XML declaration; null for
    // an empty document.
    rapidxml::xml_node<char>* root = nullptr;
};

} // namespace Corvane

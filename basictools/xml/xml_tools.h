#pragma once

// The layer through which every XML file of the system is read and written: file loading
// into a buffer that outlives the tree, parse errors as CException with the place of the
// error, "required" checks, the boolean attribute convention, new documents, saving, tree
// copying, and a few helpers working on the raw text of a layout file.

#include "basictools/xml/XmlDocument.h"

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::xml_tools
{

using Document = rapidxml::xml_document<char>;
using Node = rapidxml::xml_node<char>;
using Attribute = rapidxml::xml_attribute<char>;

// Checks and booleans. `location` and `line` are the caller's, for the exception.
void require_node(const Node* node, const char* location, int line, std::string_view name,
                  std::string_view context = {});
void require_attribute(const Attribute* attribute, const char* location, int line, std::string_view name,
                       std::string_view context = {});
// "true"/"1" and "false"/"0" exactly; anything else throws CException.
bool string_to_bool(std::string_view value, std::string_view nodeName, std::string_view attributeName);
bool get_bool_attribute(const Attribute* attribute, std::string_view nodeName);

// Files, parsing and writing.
std::string read_file_content(const std::string& path);
// False when there is nothing to parse (missing, unreadable or empty file); bad XML throws.
// `buffer` receives the text and must outlive the document's use.
bool load_xml_file(const std::string& path, std::unique_ptr<Document>& document, std::string& buffer,
                   bool keepMarkup);
[[noreturn]] void throw_parse_error(const rapidxml::parse_error& error, std::string_view text,
                                    std::string_view sourceName);
std::unique_ptr<XmlDocument> parse_string(std::string text, bool keepMarkup);
// Appends the declaration and the element "rootnode" and returns it; null for an empty pointer.
Node* create_document(std::unique_ptr<Document>& document);
// Replaces the file atomically; false for an empty pointer or when the file cannot be written.
bool save_xml_file(const std::string& path, std::unique_ptr<Document>& document);
// The node (a whole document included) printed, indented by tabs, each node on its own line.
std::string node_to_string(const Node* node);

// Building trees; names and values are copied into the document's pool.
Attribute* append_attribute(Document& document, Node* node, std::string_view name, std::string_view value);
Node* append_child(Document& document, std::string_view name, Node* parent);
// Copies the source's attributes and, recursively, its element children under a new element.
Node* copy_node(Document& document, std::string_view name, Node* parent, const Node* source);

// Raw-text helpers for the widget editor, which edits single elements of a layout file found
// by their "title" attribute and keeps the rest of the file byte for byte.
std::string get_predefined_style_name(const Node* node);
void split_at_colon(std::string_view text, std::string& before, std::string& after);
// Position of `name` followed by ="; npos when absent.
std::size_t find_attribute_text(std::string_view text, std::string_view name);
std::string extract_attribute_value(std::string_view text, std::string_view name, bool stopAtColon);
void remove_attribute_text(std::string& text, std::string_view name);
// The element's [begin, end) in the raw text, found through its title (and its last
// descendants' titles); false when it cannot be located that way.
bool find_node_span(std::string_view text, const Node* node, std::size_t start, std::size_t& begin,
                    std::size_t& end);
// Replaces the element (and the character after it) in the file by the printed node; false,
// with the file unchanged, when the node cannot be located or the file cannot be written.
bool save_node_to_file(const std::string& path, const Node* node);

} // namespace Corvane::xml_tools

#include "basictools/xml/xml_tools.h"

#include "basictools/AtomicFile.h"
#include "basictools/CException.h"
#include "basictools/SourceFile.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <rapidxml/rapidxml_print.hpp>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace Corvane::xml_tools
{

namespace
{

constexpr int kKeepMarkupFlags = rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes |
                                 rapidxml::parse_doctype_node | rapidxml::parse_pi_nodes;
constexpr std::size_t kMaxExcerpt = 100;

const char* SourceFile()
{
    return SL_SOURCE_FILE;
}

std::string RequiredMessage(std::string_view kind, std::string_view name, std::string_view context,
                            std::string_view tail)
{
    std::string message;
    if (!context.empty())
    {
        message.append(context).append(": ");
    }
    message.append(kind).append(" (").append(name).append(") required not defined").append(tail);
    return message;
}

char* CopyToPool(Document& document, std::string_view text)
{
    char* copy = document.allocate_string(nullptr, text.size() + 1);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

std::string_view NameOf(const Attribute& attribute)
{
    return {attribute.name(), attribute.name_size()};
}

} // namespace

void require_node(const Node* node, const char* location, int line, std::string_view name,
                  std::string_view context)
{
    if (node == nullptr)
    {
        throw CException(RequiredMessage("Node", name, context, " "), location, line);
    }
}

void require_attribute(const Attribute* attribute, const char* location, int line, std::string_view name,
                       std::string_view context)
{
    if (attribute == nullptr)
    {
        throw CException(RequiredMessage("Attribute", name, context, ""), location, line);
    }
}

bool string_to_bool(std::string_view value, std::string_view nodeName, std::string_view attributeName)
{
    if (value == "true" || value == "1")
    {
        return true;
    }
    if (value == "false" || value == "0")
    {
        return false;
    }
    std::string message = "Invalid argument for attribute ";
    message.append(attributeName).append(" in node ").append(nodeName);
    message.append(": required one of 0, false, 1, true instead of : ").append(value);
    throw CException(message, SourceFile(), __LINE__);
}

bool get_bool_attribute(const Attribute* attribute, std::string_view nodeName)
{
    if (attribute == nullptr)
    {
        throw CException("Attribute empty for node " + std::string(nodeName), SourceFile(), __LINE__);
    }
    return string_to_bool({attribute->value(), attribute->value_size()}, nodeName, NameOf(*attribute));
}

std::string read_file_content(const std::string& path)
{
    // Only regular files: a folder opens fine but reports a meaningless size.
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return {};
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size <= 0 || !in)
    {
        return {};
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), size);
    if (in.gcount() < size)
    {
        if (in.eof())
        {
            WriteLog("description", ELogLevel::Error, "Unexpected end of file while reading: ", path);
        }
        else if (in.fail())
        {
            WriteLog("description", ELogLevel::Error, "Error reading: ", path);
        }
    }
    return content;
}

bool load_xml_file(const std::string& path, std::unique_ptr<Document>& document, std::string& buffer,
                   bool keepMarkup)
{
    buffer = read_file_content(path);
    if (buffer.empty() || !document)
    {
        return false;
    }
    try
    {
        if (keepMarkup)
        {
            document->parse<kKeepMarkupFlags>(buffer.data());
        }
        else
        {
            document->parse<rapidxml::parse_default>(buffer.data());
        }
    }
    catch (const rapidxml::parse_error& error)
    {
        throw_parse_error(error, buffer, path);
    }
    return true;
}

void throw_parse_error(const rapidxml::parse_error& error, std::string_view text, std::string_view sourceName)
{
    std::string excerpt;
    const char* where = error.where<char>();
    if (where != nullptr && where >= text.data() && where <= text.data() + text.size())
    {
        const std::size_t start = static_cast<std::size_t>(where - text.data());
        for (std::size_t i = start; i < text.size() && excerpt.size() < kMaxExcerpt; ++i)
        {
            const char c = text[i];
            if (c == '\0' || c == '\n' || c == '\r')
            {
                break;
            }
            excerpt += c;
            if (c == '>')
            {
                break;
            }
        }
    }
    std::string message = "Failed to parse file: ";
    message.append(sourceName);
    message += "\nwith message: \"";
    message += error.what();
    message += "\"\nat location: ";
    message += excerpt;
    throw CException(message, SourceFile(), __LINE__);
}

std::unique_ptr<XmlDocument> parse_string(std::string text, bool keepMarkup)
{
    return std::make_unique<XmlDocument>(std::move(text), keepMarkup, "<string>");
}

Node* create_document(std::unique_ptr<Document>& document)
{
    if (!document)
    {
        return nullptr;
    }
    Node* declaration = document->allocate_node(rapidxml::node_declaration);
    declaration->append_attribute(document->allocate_attribute("version", "1.0"));
    declaration->append_attribute(document->allocate_attribute("encoding", "utf-8"));
    document->append_node(declaration);
    Node* root = document->allocate_node(rapidxml::node_element, "rootnode");
    document->append_node(root);
    return root;
}

bool save_xml_file(const std::string& path, std::unique_ptr<Document>& document)
{
    if (!document)
    {
        return false;
    }
    return WriteFileAtomically(path, node_to_string(document.get()));
}

std::string node_to_string(const Node* node)
{
    std::string text;
    if (node == nullptr)
    {
        return text;
    }
    if (node->type() != rapidxml::node_document)
    {
        rapidxml::print(std::back_inserter(text), *node);
        return text;
    }
    // The printer would end a whole document with one more line break of its own.
    for (const Node* child = node->first_node(); child != nullptr; child = child->next_sibling())
    {
        rapidxml::print(std::back_inserter(text), *child);
    }
    return text;
}

Attribute* append_attribute(Document& document, Node* node, std::string_view name, std::string_view value)
{
    Attribute* attribute = document.allocate_attribute(
        CopyToPool(document, name), CopyToPool(document, value), name.size(), value.size());
    node->append_attribute(attribute);
    return attribute;
}

Node* append_child(Document& document, std::string_view name, Node* parent)
{
    Node* node =
        document.allocate_node(rapidxml::node_element, CopyToPool(document, name), nullptr, name.size());
    if (parent != nullptr)
    {
        parent->append_node(node);
    }
    return node;
}

Node* copy_node(Document& document, std::string_view name, Node* parent, const Node* source)
{
    Node* copy = append_child(document, name, parent);
    for (const Attribute* a = source->first_attribute(); a != nullptr; a = a->next_attribute())
    {
        append_attribute(document, copy, NameOf(*a), {a->value(), a->value_size()});
    }
    // Only elements: the text of an element is not copied.
    for (const Node* child = source->first_node(); child != nullptr; child = child->next_sibling())
    {
        if (child->type() == rapidxml::node_element)
        {
            copy_node(document, {child->name(), child->name_size()}, copy, child);
        }
    }
    return copy;
}

std::string get_predefined_style_name(const Node* node)
{
    if (node == nullptr)
    {
        return {};
    }
    const bool isStyle = std::string_view(node->name(), node->name_size()) == "predefined-style";
    const Attribute* attribute = node->first_attribute(isStyle ? "title" : "predefined-style");
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

void split_at_colon(std::string_view text, std::string& before, std::string& after)
{
    before.clear();
    after.clear();
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos)
    {
        before.assign(text.substr(0, colon));
        after.assign(text.substr(colon + 1));
    }
}

std::size_t find_attribute_text(std::string_view text, std::string_view name)
{
    const std::string spellings[] = {std::string(name) + "=\"", std::string(name) + "= \"",
                                     std::string(name) + " =\"", std::string(name) + " = \""};
    for (const std::string& spelling : spellings)
    {
        const std::size_t position = text.find(spelling);
        if (position != std::string_view::npos)
        {
            return position;
        }
    }
    return std::string_view::npos;
}

std::string extract_attribute_value(std::string_view text, std::string_view name, bool stopAtColon)
{
    if (text.empty() || name.empty())
    {
        return {};
    }
    const std::size_t position = find_attribute_text(text, name);
    if (position == std::string_view::npos)
    {
        return {};
    }
    const std::size_t start = text.find('"', position) + 1;
    std::size_t end = text.find('"', start);
    if (end == std::string_view::npos)
    {
        end = text.size();
    }
    if (stopAtColon)
    {
        const std::size_t colon = text.find(':', start);
        if (colon < end)
        {
            end = colon;
        }
    }
    return std::string(text.substr(start, end - start));
}

void remove_attribute_text(std::string& text, std::string_view name)
{
    if (text.empty())
    {
        return;
    }
    const std::size_t position = find_attribute_text(text, name);
    if (position == std::string::npos)
    {
        return;
    }
    const std::size_t closing = text.find('"', text.find('"', position) + 1);
    if (closing == std::string::npos)
    {
        text.erase(position);
    }
    else
    {
        text.erase(position, closing - position + 1);
    }
}

bool find_node_span(std::string_view text, const Node* node, std::size_t start, std::size_t& begin,
                    std::size_t& end)
{
    const Attribute* title = node != nullptr ? node->first_attribute("title") : nullptr;
    if (title == nullptr)
    {
        return false;
    }
    std::string pattern = "title=\"";
    pattern.append(title->value(), title->value_size()).append("\"");
    const std::size_t found = text.find(pattern, start);
    if (found == std::string_view::npos)
    {
        return false;
    }
    begin = text.rfind('<', found);
    if (begin == std::string_view::npos)
    {
        return false;
    }
    if (const Node* last = node->first_node() != nullptr ? node->last_node() : nullptr)
    {
        std::size_t childBegin = 0;
        std::size_t childEnd = 0;
        if (!find_node_span(text, last, begin + 1, childBegin, childEnd))
        {
            return false;
        }
        const std::size_t close = text.find('>', childEnd);
        if (close == std::string_view::npos)
        {
            return false;
        }
        end = close + 1;
        return true;
    }
    const std::size_t close = text.find("/>", begin);
    if (close == std::string_view::npos)
    {
        return false;
    }
    end = close + 2;
    return true;
}

bool save_node_to_file(const std::string& path, const Node* node)
{
    if (node == nullptr)
    {
        return false;
    }
    std::string text = read_file_content(path);
    std::size_t begin = 0;
    std::size_t end = 0;
    if (text.empty() || !find_node_span(text, node, 0, begin, end))
    {
        return false;
    }
    text.replace(begin, end - begin + 1, node_to_string(node));
    return WriteFileAtomically(path, text);
}

} // namespace Corvane::xml_tools

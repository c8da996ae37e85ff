#include "basictools/xml/XmlDocument.h"

#include "basictools/xml/xml_tools.h"

namespace Corvane
{

XmlDocument::XmlDocument(std::string sourceText, bool keepMarkup, std::string_view sourceName)
    : text(std::move(sourceText))
{
    constexpr int kKeepMarkup = rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes |
                                rapidxml::parse_doctype_node | rapidxml::parse_pi_nodes;
    try
    {
        if (keepMarkup)
        {
            document.parse<kKeepMarkup>(text.data());
        }
        else
        {
            document.parse<rapidxml::parse_default>(text.data());
        }
    }
    catch (const rapidxml::parse_error& error)
    {
        document.clear();
        xml_tools::throw_parse_error(error, text, sourceName);
    }
    root = document.first_node();
    if (root != nullptr && root->type() == rapidxml::node_declaration)
    {
        root = root->next_sibling();
    }
}

} // namespace Corvane

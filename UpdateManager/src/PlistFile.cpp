#include "UpdateManager/src/PlistFile.h"

#include <boost/property_tree/xml_parser.hpp>

#include <cstdint>
#include <vector>

namespace Corvane::UpdateManager
{
namespace
{
// The leading decimal digits of a part; false when there are none or the value overflows.
bool LeadingNumber(const std::string& part, std::uint32_t& value)
{
    std::uint64_t number = 0;
    std::size_t digits = 0;
    for (; digits < part.size() && part[digits] >= '0' && part[digits] <= '9'; ++digits)
    {
        number = number * 10 + static_cast<std::uint64_t>(part[digits] - '0');
        if (number > 0xFFFFFFFFull)
            return false;
    }
    value = static_cast<std::uint32_t>(number);
    return digits > 0;
}
} // namespace

PlistFile::PlistFile(const std::string& path)
{
    try
    {
        boost::property_tree::ptree document;
        boost::property_tree::read_xml(path, document);
        for (const auto& top : document)
        {
            if (top.first != "plist")
                continue;
            for (const auto& child : top.second)
            {
                if (child.first == "dict")
                {
                    m_dict = child.second;
                    m_hasDict = true;
                    break;
                }
            }
            break;
        }
    }
    catch (const boost::property_tree::ptree_error&)
    {
        // An unreadable property list counts as one without a dict.
    }
}

bool PlistFile::FindValue(const std::string& key, std::string& elementName, std::string& text) const
{
    if (!m_hasDict)
        return false;
    for (auto it = m_dict.begin(); it != m_dict.end(); ++it)
    {
        if (it->first != "key" || it->second.data() != key)
            continue;
        auto next = std::next(it);
        // Attributes and comments are not elements of the dict.
        while (next != m_dict.end() && (next->first == "<xmlattr>" || next->first == "<xmlcomment>"))
            ++next;
        if (next == m_dict.end())
            return false;
        elementName = next->first;
        text = next->second.data();
        return true;
    }
    return false;
}

std::string PlistFile::GetString(const std::string& key, const std::string& def) const
{
    std::string name;
    std::string text;
    if (FindValue(key, name, text) && name == "string")
        return text;
    return def;
}

std::string NormaliseBundleVersion(const std::string& version)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : version + ".")
    {
        if (c != '.')
            current += c;
        else if (!current.empty())
            parts.push_back(std::move(current)), current.clear();
    }
    if (parts.size() < 3)
        return {};
    std::string result;
    for (std::size_t i = 0; i < 3; ++i)
    {
        std::uint32_t number = 0;
        if (!LeadingNumber(parts[i], number))
            return {};
        result += (i ? "." : "") + std::to_string(number);
    }
    std::uint32_t fourth = 0;
    if (parts.size() > 3 && LeadingNumber(parts[3], fourth))
        result += "." + std::to_string(fourth);
    return result;
}

std::string GetBundleVersion(const PlistFile& plist)
{
    std::string version = plist.GetString("CFBundleVersion", "");
    if (version.empty())
        version = plist.GetString("CFBundleShortVersionString", "");
    return NormaliseBundleVersion(version);
}

} // namespace Corvane::UpdateManager

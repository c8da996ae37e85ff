#pragma once

#include <boost/property_tree/ptree.hpp>

#include <string>

namespace Corvane::UpdateManager
{

// A bundle's property list read as XML: the first "dict" of the first top-level "plist".
// The version checks read bundle versions from it; a file that cannot be read gives no dict.
class PlistFile
{
public:
    explicit PlistFile(const std::string& path);

    bool HasDict() const { return m_hasDict; }
    // The text of the "string" element after the "key" element whose text is key; otherwise def.
    std::string GetString(const std::string& key, const std::string& def) const;
    // The element after that "key" element: its name and text; false when there is none.
    bool FindValue(const std::string& key, std::string& elementName, std::string& text) const;

private:
    boost::property_tree::ptree m_dict;
    bool m_hasDict = false;
};

// The bundle's version as "a.b.c[.d]" from "CFBundleVersion" (else "CFBundleShortVersionString");
// empty when it has fewer than three numbers.
std::string GetBundleVersion(const PlistFile& plist);
// The same normalisation of a version text.
std::string NormaliseBundleVersion(const std::string& version);

} // namespace Corvane::UpdateManager

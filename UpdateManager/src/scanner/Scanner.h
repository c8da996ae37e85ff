#pragma once

#include "UpdateManager/src/ProductInfo.h"
#include "UpdateManager/src/ProductKey.h"
#include "UpdateManager/src/scanner/VersionFinderSet.h"

#include <boost/property_tree/ptree.hpp>

#include <map>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

// Tells the update manager which version of a product is installed here, from the rules of a
// scanner definition file (JSON). With an empty path nothing is read and every product is
// "not_installed".
class Scanner
{
public:
    using Tree = boost::property_tree::ptree;

    // Throws CException when an entry names a macro the file does not define.
    Scanner(const std::string& path, const std::string& platformName);

    // A copy of the product's record with the version its finders found now.
    ProductInfo FindProduct(const ProductKey& key);

    bool IsLoaded() const { return m_loaded; }
    const std::vector<ProductInfo>& GetProducts() const { return m_products; }
    const ProductKey& GetSelfKey() const { return m_selfKey; }
    const std::string& GetFileVersion() const { return m_fileVersion; }
    // Number of finders of a product; 0 when it has no set.
    std::size_t FinderCount(const ProductKey& key) const;

private:
    bool Load(const std::string& path);
    void ReadEntry(const Tree& entry);
    ProductKey ReadProductKey(const Tree& entry, const Tree& macro) const;
    std::string ReadText(const std::string& key, const Tree& entry, const Tree& macro,
                         const std::string& def) const;
    bool ReadFlag(const std::string& key, const Tree& entry, const Tree& macro, bool def) const;
    std::string ReadPathValue(const std::string& key, const Tree& entry, const Tree& macro,
                              const ProductInfo& record) const;
    void AddRule(VersionFinderSet& set, const Tree& rule, const ProductInfo& record) const;

    std::string m_platformName;
    std::vector<ProductInfo> m_products;
    std::map<ProductKey, VersionFinderSet> m_finderSets;
    bool m_loaded = false;
    ProductKey m_selfKey;
    std::string m_fileVersion;
    std::map<std::string, Tree> m_macros;
};

} // namespace Corvane::UpdateManager

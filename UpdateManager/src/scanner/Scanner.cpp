#include "UpdateManager/src/scanner/Scanner.h"

#include "UpdateManager/src/scanner/FileVersionFinder.h"
#include "UpdateManager/src/scanner/JsonVersionFinder.h"
#include "UpdateManager/src/scanner/MacroExpansion.h"
#include "UpdateManager/src/scanner/RegKeyVersionFinder.h"
#include "basictools/CException.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <boost/property_tree/json_parser.hpp>

#include <algorithm>
#include <filesystem>

namespace Corvane::UpdateManager
{
namespace
{
// Invalid sequences become U+FFFD; registry texts only need to survive the round trip.
std::wstring WidenUtf8(const std::string& text)
{
    std::wstring result;
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80         ? 1
                             : (lead >> 5) == 6  ? 2
                             : (lead >> 4) == 14 ? 3
                             : (lead >> 3) == 30 ? 4
                                                 : 0;
        std::uint32_t code = length == 1   ? lead
                             : length == 2 ? lead & 0x1F
                             : length == 3 ? lead & 0x0F
                                           : lead & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
        {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            valid = (c >> 6) == 2;
            code = (code << 6) | (c & 0x3F);
        }
        result += valid ? static_cast<wchar_t>(code) : L'\xFFFD';
        i += valid ? length : 1;
    }
    return result;
}

const Scanner::Tree* Child(const Scanner::Tree& tree, const std::string& key)
{
    const auto child = tree.get_child_optional(Scanner::Tree::path_type(key, '\0'));
    return child ? &*child : nullptr;
}
} // namespace

Scanner::Scanner(const std::string& path, const std::string& platformName) : m_platformName(platformName)
{
    if (!path.empty())
        m_loaded = Load(path);
}

bool Scanner::Load(const std::string& path)
{
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    if (ec)
        return false;
    if (!exists)
    {
        WriteLog("update_manager", ELogLevel::Warning, "Could not find scanner definition file: ", path);
        return false;
    }
    m_products.clear();
    m_finderSets.clear();
    m_selfKey = ProductKey();
    m_fileVersion.clear();
    m_macros.clear();

    Tree document;
    try
    {
        boost::property_tree::read_json(path, document);
    }
    catch (const boost::property_tree::ptree_error& e)
    {
        WriteLog("update_manager", ELogLevel::Error, " Caught exception while parsing json file ", path, ": ",
                 e.what());
        return false;
    }

    try
    {
        m_fileVersion = document.get<std::string>("version", "");
        if (const Tree* self = Child(document, "self"))
            m_selfKey = ReadProductKey(*self, Tree());
        if (const Tree* macros = Child(document, "macros"))
            for (const auto& macro : *macros)
                m_macros[macro.first] = macro.second;
        for (const auto& entry : document.get_child("scanner"))
            ReadEntry(entry.second);
    }
    catch (const boost::property_tree::ptree_error& e)
    {
        WriteLog("update_manager", ELogLevel::Error,
                 "'scanner' node not found in scanner definition file: ", e.what());
    }

    std::sort(m_products.begin(), m_products.end(),
              [](const ProductInfo& a, const ProductInfo& b) { return a.key < b.key; });
    const auto duplicate =
        std::adjacent_find(m_products.begin(), m_products.end(),
                           [](const ProductInfo& a, const ProductInfo& b) { return a.key == b.key; });
    if (duplicate != m_products.end())
        WriteLog("update_manager", ELogLevel::Error, "Duplicate product in scanner file! ",
                 "sku: ", duplicate->key.id, " type: ", duplicate->key.type);
    return true;
}

void Scanner::ReadEntry(const Tree& entry)
{
    try
    {
        const std::string macroName = entry.get<std::string>("macro", "");
        const auto macroIt = m_macros.find(macroName);
        if (!macroName.empty() && macroIt == m_macros.end())
        {
            const std::string message = "Scanner definition file: Unknown macro " + macroName;
            WriteLog("update_manager", ELogLevel::Error, message);
            throw CException(message, "UpdateManager/src/scanner/Scanner", 180);
        }
        static const Tree noMacro;
        const Tree& macro = macroName.empty() ? noMacro : macroIt->second;

        ProductInfo record(ReadProductKey(entry, macro), "", "");
        const auto name = entry.get_optional<std::string>("name");
        record.name = name ? *name : macro.get<std::string>("name");
        record.getResources = ReadFlag("get_resources", entry, macro, true);
        record.installedVersion = "not_installed";
        record.macArmPatchNeeded = ReadFlag("macARM_patch_needed", entry, macro, false);
        if (const Tree* properties = Child(macro, "properties"))
            record.properties = *properties;
        if (const Tree* properties = Child(entry, "properties"))
        {
            for (const auto& property : *properties)
            {
                const auto existing = record.properties.find(property.first);
                if (existing != record.properties.not_found())
                    existing->second = property.second;
                else
                    record.properties.push_back(property);
            }
        }
        stlutils::split(ReadPathValue("uninstaller", entry, macro, record), record.uninstallers, ";");
        record.uninstallerMinVersion = ReadPathValue("uninstaller_min_version", entry, macro, record);
        record.prefsPath = ReadPathValue("prefs_path", entry, macro, record);
        record.UpdateUninstallerState();
        m_products.push_back(record);

        VersionFinderSet& set = m_finderSets[record.key];
        std::vector<std::string> listNames;
        if (!m_platformName.empty())
            listNames.push_back("rules_" + m_platformName);
        listNames.push_back("rules");
        for (const std::string& listName : listNames)
        {
            const Tree* rules = Child(entry, listName);
            if (!rules)
                rules = Child(macro, listName);
            if (rules)
                for (const auto& rule : *rules)
                    AddRule(set, rule.second, record);
        }
        WriteLog("update_manager", ELogLevel::Info, set.Size(), " scan rules to find (", record.key.id, ",",
                 record.key.type, ")");
    }
    catch (const boost::property_tree::ptree_error& e)
    {
        WriteLog("update_manager", ELogLevel::Warning, "Bad scanner definition for product '",
                 entry.get<std::string>("name", ""), "': ", e.what());
    }
}

ProductKey Scanner::ReadProductKey(const Tree& entry, const Tree& macro) const
{
    auto id = entry.get_optional<long long>("product_id");
    if (!id)
        id = macro.get_optional<long long>("product_id");
    auto sku = entry.get_optional<std::string>("sku");
    if (!sku)
        sku = macro.get_optional<std::string>("sku");
    if (static_cast<bool>(id) == static_cast<bool>(sku))
        throw boost::property_tree::ptree_error("product requires product_id (int) OR sku (string).");
    return ProductKey(id ? std::to_string(*id) : *sku, ReadText("type", entry, macro, "soft"),
                      ReadText("revision", entry, macro, "0"));
}

std::string Scanner::ReadText(const std::string& key, const Tree& entry, const Tree& macro,
                              const std::string& def) const
{
    if (const auto value = entry.get_optional<std::string>(key))
        return *value;
    return macro.get<std::string>(key, def);
}

bool Scanner::ReadFlag(const std::string& key, const Tree& entry, const Tree& macro, bool def) const
{
    if (const auto value = entry.get_optional<bool>(key))
        return *value;
    if (const auto value = macro.get_optional<bool>(key))
        return *value;
    return def;
}

std::string Scanner::ReadPathValue(const std::string& key, const Tree& entry, const Tree& macro,
                                   const ProductInfo& record) const
{
    static const Tree empty;
    const Tree* node = Child(entry, key);
    if (!node)
        node = Child(macro, key);
    if (!node || *node == empty)
        return {};
    std::string text = node->data();
    if (!m_platformName.empty())
        if (const Tree* sub = Child(*node, m_platformName); sub && *sub != empty)
            text = sub->data();
    return ExpandProductMacros(ExpandFolderMacros(text), record);
}

void Scanner::AddRule(VersionFinderSet& set, const Tree& rule, const ProductInfo& record) const
{
    if (rule.empty())
        return;
    const std::string& kind = rule.begin()->first;
    const Tree& value = rule.begin()->second;
    if (kind == "file")
        set.Add(std::make_unique<FileVersionFinder>(ExpandProductMacros(value.data(), record)));
    else if (kind == "json")
        set.Add(std::make_unique<JsonVersionFinder>(ExpandProductMacros(value.data(), record)));
    else if (kind == "regkey")
    {
        if (value.size() != 2 && value.size() != 3)
        {
            WriteLog("update_manager", ELogLevel::Warning,
                     "Missing a string in RegkeyVersionFinder definition in json '", kind, "'");
            return;
        }
        std::vector<std::wstring> texts;
        for (const auto& member : value)
            texts.push_back(WidenUtf8(member.second.data()));
        texts.resize(3);
        set.Add(std::make_unique<RegKeyVersionFinder>(texts[0], texts[1], texts[2]));
    }
    else
        WriteLog("update_manager", ELogLevel::Warning, "Could not add Unknown Rule '", kind, "'");
}

ProductInfo Scanner::FindProduct(const ProductKey& key)
{
    WriteLog("update_manager", ELogLevel::Info, "Searching for (", key.id, ", ", key.type, ")");
    const auto it =
        std::lower_bound(m_products.begin(), m_products.end(), key,
                         [](const ProductInfo& record, const ProductKey& k) { return record.key < k; });
    if (it == m_products.end() || it->key != key)
        return ProductInfo(key, "", "not_installed");
    it->installedVersion = "not_installed";
    const auto set = m_finderSets.find(key);
    if (set != m_finderSets.end())
    {
        bool exists = false;
        set->second.FindVersion(it->installedVersion, exists);
        WriteLog("update_manager", ELogLevel::Info, "Searching for ", key.id, ", Found ", it->name, "/",
                 it->installedVersion);
    }
    it->UpdateUninstallerState();
    return *it;
}

std::size_t Scanner::FinderCount(const ProductKey& key) const
{
    const auto set = m_finderSets.find(key);
    return set == m_finderSets.end() ? 0 : set->second.Size();
}

} // namespace Corvane::UpdateManager

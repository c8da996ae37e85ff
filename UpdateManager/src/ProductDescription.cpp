#include "UpdateManager/src/ProductDescription.h"

#include "UpdateManager/src/VersionNumbers.h"
#include "basictools/StandardFolders.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/Log.h"

#include <Poco/URI.h>
#include <boost/property_tree/exceptions.hpp>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/utsname.h>

namespace Corvane::UpdateManager
{
namespace
{
// The whole text, blanks around it allowed, as an unsigned 64-bit decimal number.
bool ReadUnsigned(const std::string& text, std::uint64_t& value)
{
    const std::string trimmed = stlutils::trim(text, " \t\r\n");
    if (trimmed.empty())
        return false;
    std::uint64_t result = 0;
    for (char c : trimmed)
    {
        if (c < '0' || c > '9')
            return false;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (result > (UINT64_MAX - digit) / 10)
            return false;
        result = result * 10 + digit;
    }
    value = result;
    return true;
}

// The leading number of a version text, read like strtol (blanks and a sign allowed).
std::int32_t LeadingNumber(const std::string& version)
{
    const std::string head = version.substr(0, version.find('.'));
    return static_cast<std::int32_t>(std::strtol(head.c_str(), nullptr, 10));
}

bool ReadFlag(const boost::property_tree::ptree& tree, const char* path)
{
    const auto text = tree.get_optional<std::string>(path);
    return text && (*text == "1" || *text == "true");
}

const char* const kReleaseNotesStyle =
    "<style type=\"text/css\"> \nh1, h2, h3, ul, li,html,p{font-family:Arial, Helvetica, sans-serif; } \n"
    "li{font-size:18px;} "
    "\nh3{font-size:20px;}\nhtml{background-color:#f7f7f7;}\np{font-size:18px;}\n</style>";

// Writes the server's release notes as a local page in the user's cache and returns its
// "file://" URL; empty when the page could not be written.
std::string WriteReleaseNotesPage(const ProductKey& key, std::string notes)
{
    const std::string folder = GetUserCacheFolder() + "temp";
    try
    {
        // The page name is made of the key; a key that would leave the folder gets no page.
        for (const std::string* part : {&key.type, &key.id})
            if (part->empty() || part->find('/') != std::string::npos || *part == "." || *part == ".." ||
                part->find('\0') != std::string::npos)
                return {};
        const std::pair<const char*, const char*> quotes[] = {
            {"\xE2\x80\x9C", "\""}, {"\xE2\x80\x9D", "\""}, {"\xE2\x80\x98", "'"}, {"\xE2\x80\x99", "'"}};
        for (const auto& [from, to] : quotes)
            stlutils::replace_all_v2(notes, from, to);
        std::filesystem::create_directory(folder);
        const std::string page = folder + "/" + key.type + "_" + key.id + ".html";
        const std::string temporary = page + ".part";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out)
                return {};
            out << kReleaseNotesStyle << "\n\n" << notes;
            out.flush();
            if (!out)
            {
                std::filesystem::remove(temporary);
                return {};
            }
        }
        std::filesystem::rename(temporary, page);
        std::string url;
        Poco::URI::encode("file://" + std::filesystem::absolute(page).string(), "", url);
        return url;
    }
    catch (const std::filesystem::filesystem_error& e)
    {
        WriteLog("description", ELogLevel::Error, "AddResourceServerInfo", e.what(), "\n[LOG] ## ",
                 "dest_dir", " = ", folder);
        return {};
    }
}
} // namespace

std::string MakeResourcesRequestUrl(const std::string& base, const std::string& type,
                                    const std::vector<std::string>& items, const std::string& platform,
                                    const std::string& tag)
{
    std::string url = base + "/api/resources/" + type + "/" + stlutils::join(items, ";");
    if (!platform.empty())
        url += "/" + platform;
    return url + "/" + tag;
}

bool AddResourceServerInfo(ProductDescription& description, const boost::property_tree::ptree& element)
{
    try
    {
        const std::string sku = element.get<std::string>("product_sku");
        const std::string productId = element.get<std::string>("product_id", "");
        if (sku != description.key.id && productId != description.key.id)
            return false;
        std::string name = description.name.empty() ? element.get<std::string>("name") : description.name;
        const std::string permalink = element.get<std::string>("permalink");
        const std::string version = element.get<std::string>("version");
        std::string productPage = element.get<std::string>("links.product_page.href", "");
        const std::string faq = element.get<std::string>("links.faq_page.href", "");
        const std::string buy = element.get<std::string>("links.buy.href", "");
        const std::string resources = element.get<std::string>("links.product_resources.href", "");
        if (productPage.empty())
            productPage = element.get<std::string>("resources_site_link");
        const std::string notes = element.get<std::string>("release_notes_html", "");
        const std::string releaseNotes =
            notes.empty() ? std::string() : WriteReleaseNotesPage(description.key, notes);

        description.platformMinVersion = element.get<std::string>("platform_min_version", "");
        description.platformMaxVersion = element.get<std::string>("platform_max_version", "");
        description.platformDisplayVersion = element.get<std::string>("platform_display_version", "");

        const std::string first64 = description.properties.get<std::string>("first_64bit_only", "");
        description.is64BitOnly = ReadFlag(description.properties, "64bit_only") ||
                                  (!first64.empty() && ParseVersion(first64) <= ParseVersion(version));
        if (description.is64BitOnly && description.platformDisplayVersion.find("64") == std::string::npos)
            description.platformDisplayVersion += " 64 bit";

        std::uint64_t size = 0;
        description.size = ReadUnsigned(element.get<std::string>("size", ""), size) ? size : 0;
        description.checksum = element.get<std::string>("checksum", "");

        description.name = name;
        description.permalink = permalink;
        description.latestVersion = version;
        description.productPageUrl = productPage;
        description.buyUrl = buy;
        description.resourcesUrl = resources;
        description.faqUrl = faq;
        description.releaseNotesUrl = releaseNotes;
        description.serverSku = sku;
        description.majorVersion = LeadingNumber(version);
        const auto params = element.get_child_optional("params");
        description.params = params ? *params : boost::property_tree::ptree();

        description.components.clear();
        if (const auto components = element.get_child_optional("components"))
        {
            for (const auto& child : *components)
            {
                const auto& c = child.second;
                ProductComponent component;
                component.name = c.get<std::string>("name");
                component.checksum = c.get<std::string>("checksum");
                component.kind = c.get<std::string>("kind");
                component.hash = c.get<std::string>("hash");
                component.version = c.get<std::string>("version", "");
                if (!ReadUnsigned(c.get<std::string>("size"), component.size))
                    throw boost::property_tree::ptree_bad_data("conversion of data to type \"uint64\" failed",
                                                               c.get<std::string>("size"));
                component.permalink = c.get<std::string>("permalink");
                if (!component.permalink.empty() && !component.checksum.empty() && !component.hash.empty() &&
                    !component.kind.empty() && component.kind != "asc")
                    description.components.push_back(component);
            }
        }
        return true;
    }
    catch (const boost::property_tree::ptree_error& e)
    {
        WriteLog("description", ELogLevel::Error, "AddResourceServerInfo", "Parse error: ", e.what());
        return false;
    }
}

bool Is64BitMachine(const std::string& machine)
{
    return machine == "x86_64" || machine == "aarch64" || machine == "arm64";
}

bool IsCompatibleWithSystem(const ProductDescription& description)
{
    if (description.is64BitOnly)
    {
        struct utsname names = {};
        if (::uname(&names) != 0)
            return false;
        if (!Is64BitMachine(names.machine))
            return false;
    }
    const std::uint64_t system = ParseVersion(GetOperatingSystemVersion());
    if (system == 0)
        return true;
    const bool minimumHolds =
        description.platformMinVersion.empty() || system >= ParseVersion(description.platformMinVersion);
    if (description.platformMaxVersion.empty())
        return minimumHolds;
    return minimumHolds && system <= ParseVersion(description.platformMaxVersion + ".65535");
}

} // namespace Corvane::UpdateManager

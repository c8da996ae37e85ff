#include "UpdateManager/src/ProductDescription.h"

#include "UpdateManager/src/VersionNumbers.h"
#include "basictools/stlutils/StringUtils.h"
#include "logging/CLog.h"

#include <boost/property_tree/exceptions.hpp>

#include <cctype>
#include <cstdlib>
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
        CSingleton<CLog>::getInstance()->buildLog("description", ELogLevel::Error, "AddResourceServerInfo",
                                                  "Parse error: ", e.what());
        return false;
    }
}

bool IsCompatibleWithSystem(const ProductDescription& description)
{
    if (description.is64BitOnly)
    {
        struct utsname names = {};
        if (::uname(&names) != 0)
            return false;
        const std::string machine = names.machine;
        if (machine != "x86_64" && machine != "arm64")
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

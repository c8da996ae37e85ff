#pragma once

#include "UpdateManager/src/ProductInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::UpdateManager
{

// One downloadable part of a product as the resource server describes it.
struct ProductComponent
{
    std::string name;
    std::string permalink;
    std::string checksum;
    std::string hash;
    std::string version;
    std::string kind;
    std::uint64_t size = 0;
};

// A product record of the update manager's table: the local record extended by what the
// resource server says (latest version, download link, checksum, size, components...).
struct ProductDescription : ProductInfo
{
    ProductDescription() = default;
    explicit ProductDescription(const ProductInfo& info) : ProductInfo(info) {}

    std::string latestVersion;
    std::string permalink;
    std::string productPageUrl;
    std::string releaseNotesUrl;
    std::string platformMinVersion;
    std::string platformMaxVersion;
    std::string platformDisplayVersion;
    bool is64BitOnly = false;
    std::string resourcesUrl;
    std::string faqUrl;
    std::uint64_t size = 0;
    std::string checksum;
    std::string buyUrl;
    std::string serverSku;
    std::int32_t majorVersion = 0;
    boost::property_tree::ptree params;
    std::vector<ProductComponent> components;
};

// base + "/api/resources/" + type + "/" + items joined by ";" [+ "/" + platform] + "/" + tag.
std::string MakeResourcesRequestUrl(const std::string& base, const std::string& type,
                                    const std::vector<std::string>& items, const std::string& platform,
                                    const std::string& tag);

// Copies one element of the server's "resources" list into the record; false (logged under
// "description") when the element is not a usable description of this product.
bool AddResourceServerInfo(ProductDescription& description, const boost::property_tree::ptree& element);

// Whether a processor name as uname reports it is a 64-bit one: "x86_64", "aarch64" (64-bit ARM
// Linux) or "arm64".
bool Is64BitMachine(const std::string& machine);

// Whether the product's supported system range admits this computer.
bool IsCompatibleWithSystem(const ProductDescription& description);

} // namespace Corvane::UpdateManager

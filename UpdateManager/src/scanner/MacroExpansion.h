#pragma once

#include <string>

namespace Corvane::UpdateManager
{

struct ProductInfo;

// "<sku>", "<product_id>", "<name>", "<type>" and "<property>" tokens of a scanner text.
std::string ExpandProductMacros(const std::string& text, const ProductInfo& record);
// "<data>", "<user>", "<pf86>" and "<pf64>" tokens: the system's standard folders.
std::string ExpandFolderMacros(const std::string& text);

} // namespace Corvane::UpdateManager

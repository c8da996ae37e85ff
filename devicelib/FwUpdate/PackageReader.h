#pragma once

#include "devicelib/FwUpdate/PackageInfo.h"

#include <string>

namespace Corvane::FwUpdate
{

// Reading of firmware packages (a ZIP archive or a folder with "info.json" and the images):
// a ZIP package is unpacked into a fresh private folder, the description is parsed and only
// the images for the connected device are kept, ordered by image number.

// Returns an UpdateResult: 0, or 4 to 13. info arrives empty except for its productId. A ZIP
// package's folder is removed again when the read fails; after success the caller removes it.
int32_t ReadPackage(int productId, PackageInfo& info, const std::string& path);

// Parses JSON text and fills info; 0 or 6.
int32_t ParsePackageDescription(int productId, const std::string& json, PackageInfo& info);

// Fills info from a parsed description; 0 or 6. Throws for numbers that do not convert and a
// missing "images" array.
int32_t FillPackageInfoFromJson(int productId, const boost::property_tree::ptree& tree, PackageInfo& info);

// "0x..." is hexadecimal, anything else decimal (leading number). Throws std::invalid_argument
// or std::out_of_range when the text holds no number.
int ParseProductId(const std::string& text);

} // namespace Corvane::FwUpdate

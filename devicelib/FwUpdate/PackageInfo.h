#pragma once

#include <boost/property_tree/ptree.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane::FwUpdate
{

enum UpdateMethod : int32_t
{
    UnknownMethod = 0,
    Dfu = 1,
    Bulk = 2,
    RkUpdate = 3,
};

enum ImageKind : int32_t
{
    UnknownKind = 0,
    OS = 1,
    OSv2 = 2,
    SW = 3,
    FW = 4,
};

// Members of an image description the reader does not interpret, by name, with their whole
// value subtree; handed unchanged to the update run.
using ImageExtras = std::unordered_map<std::string, boost::property_tree::ptree>;

// One image of a firmware package that is meant for the connected device.
struct PackageImage
{
    int32_t imageNumber = 1;
    std::string fileName;
    int64_t offset = 0;
    int32_t method = UnknownMethod;
    int32_t kind = UnknownKind;
    ImageExtras extras;
};

// What the package reader found in a firmware package for one device: where the images lie,
// which of them to write in which order, and how. The caller sets productId before reading.
struct PackageInfo
{
    int32_t method = UnknownMethod;
    std::string folder;
    bool folderIsTemporary = false;
    std::vector<PackageImage> images;
    std::string version;
    uint16_t productId = 0;
};

} // namespace Corvane::FwUpdate
